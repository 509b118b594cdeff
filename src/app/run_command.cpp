// `hollyfen run --scene FILE`: plays any scene file headless and writes its state at given
// game times.
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/app_paths.h"
#include "app/commands.h"
#include "platform/data/state_dump.h"
#include "platform/device/device.h"
#include "platform/input/input_script.h"
#include "platform/input/scripted_input.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// Steps a scene at a fixed frame time and copies its state into JSON at chosen moments. The
// options are filled while the command line is parsed, then checked, and only then is a runtime
// made and the scene loaded. Two clocks are at work: game time decides when a state is due,
// unscaled time when the run ends, so a scene whose game time is frozen still finishes.
struct RunOptions {
  std::string scene;
  double seconds = 10.0;
  int fps = 60;
  std::string input;
  std::string dump_at;
  std::string dump_out;
};

// Appends to out and leaves it in ascending order, so "2,0.5" gives 0.5 then 2; the caller walks
// it with a single index. An empty item, as in "1,,2", makes stod throw and fails the whole text,
// and out may then hold the items before it.
bool parse_times(const std::string& text, std::vector<double>& out) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    try {
      size_t used = 0;
      const double t = std::stod(item, &used);
      // stod stops at the first character it cannot use: "3s" gives 3 with used at 1 of 2, hence
      // the length test. The negated comparison turns away NaN as well as negative times.
      if (used != item.size() || !(t >= 0.0)) return false;
      out.push_back(t);
    } catch (const std::exception&) {
      return false;
    }
  }
  std::sort(out.begin(), out.end());
  return true;
}

int run_scene(const CommonOptions& common, const RunOptions& opt) {
  std::vector<double> times;
  if (!opt.dump_at.empty() && !parse_times(opt.dump_at, times)) {
    std::cerr << "run: --dump-at expects seconds separated by commas, got \"" << opt.dump_at
              << "\"\n";
    return 2;
  }
  if (opt.fps <= 0 || opt.fps > 1000 || !(opt.seconds >= 0.0)) {
    std::cerr << "run: --fps must be 1..1000 and --seconds not negative\n";
    return 2;
  }
  // A headless run must not touch the player's saves unless asked to.
  RuntimeOptions ro = runtime_options(common, false);
  ro.frame_seconds = 1.0 / opt.fps;
  Runtime runtime(ro);
  if (store_held_by_another_game(runtime)) return 1;
  std::vector<LoadError> errors;
  if (!runtime.scenes().load_file_now(opt.scene, errors)) {
    for (const auto& e : errors) std::cerr << e.str() << "\n";
    return 1;
  }
  std::unique_ptr<ScriptedInput> script;
  if (!opt.input.empty()) {
    std::vector<LoadError> script_errors;
    auto parsed = InputScript::load(opt.input, script_errors);
    if (!parsed) {
      for (const auto& e : script_errors) std::cerr << e.str() << "\n";
      return 1;
    }
    // Clicks press only what a player could press: the interface decides.
    script = std::make_unique<ScriptedInput>(
        runtime, std::move(*parsed),
        [&runtime](SceneObject& target) { return runtime.service<Ui>().click(target); });
  }
  nlohmann::json dumps = nlohmann::json::array();
  size_t next = 0;
  // Dumps are built only to be written: a run without --dump holds no copy of the scene's state.
  const bool dumping = !opt.dump_out.empty();
  // Callers must check that next is within times. "at" holds the time asked for, not the frame's:
  // at 60 frames a second and normal speed, 0.501 and 0.51 both fall due at about 0.517.
  auto dump_due = [&](bool reached) {
    if (dumping) {
      nlohmann::json d = dump_state(runtime);
      d["at"] = times[next];
      d["reached"] = reached;
      dumps.push_back(std::move(d));
    }
    // Moves on even when nothing is written, or the loops that call this would never end.
    ++next;
  };
  const double end = opt.seconds;
  while (next < times.size() && runtime.time().time() + 1e-9 >= times[next]) dump_due(true);
  // Sixty additions of 1/60 may land a hair under 1; the 1e-9 keeps that from costing an extra
  // frame.
  while (runtime.time().unscaled_time() + 1e-9 < end && !runtime.device().quit_requested()) {
    runtime.step();
    while (next < times.size() && runtime.time().time() + 1e-9 >= times[next]) dump_due(true);
  }
  while (next < times.size()) dump_due(false);  // game time froze or the run ended first
  if (times.empty() && dumping) {
    // No times asked for: the state the run ended in.
    nlohmann::json d = dump_state(runtime);
    d["at"] = runtime.time().time();
    d["reached"] = true;
    dumps.push_back(std::move(d));
  }
  if (!opt.dump_out.empty()) {
    std::ofstream out(opt.dump_out);
    out << nlohmann::json{{"scene", opt.scene}, {"dumps", dumps}}.dump(2) << "\n";
    // A file that could not be opened ignores the write and fails here too, so one test serves
    // both.
    if (!out) {
      std::cerr << "run: cannot write " << opt.dump_out << "\n";
      return 1;
    }
  }
  // Times that were not reached do not fail the run; their dumps carry "reached" as false.
  return 0;
}

}  // namespace

void add_run_command(CLI::App& app, CommonOptions& common, int& exit_code) {
  auto opt = std::make_shared<RunOptions>();
  CLI::App* run = app.add_subcommand("run", "Run a scene file headless");
  run->add_option("--scene", opt->scene, "Scene file")->required()->check(CLI::ExistingFile);
  run->add_option("--seconds", opt->seconds, "Seconds to run (unscaled time)");
  run->add_option("--fps", opt->fps, "Frames per second of the fixed frame time");
  run->add_option("--input", opt->input, "Scripted input file (JSON)");
  run->add_option("--dump-at", opt->dump_at,
                  "Game times to write the state at: T1,T2,... (default: the end of the run)");
  run->add_option("--dump", opt->dump_out, "File the states are written to");
  run->callback([&common, &exit_code, opt] { exit_code = run_scene(common, *opt); });
}

}  // namespace hollyfen
