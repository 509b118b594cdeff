// `hollyfen autoplay [--levels A-B] [--speed max]`: the bot plays the levels headless from the
// main menu, one line per level, exit 0 only if every level was won.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/app_paths.h"
#include "app/autoplay_bot.h"
#include "app/commands.h"
#include "platform/device/device.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace hollyfen {

namespace {

struct AutoplayOptions {
  std::string levels = "0-4";
  std::string speed = "1";
  double limit = 300.0;  // seconds of play per level before it counts as stuck
  std::string scene;     // a scene file to start in instead of the main menu (demos)
  bool skip_scenes = false;  // press the skip button of cut scenes instead of watching them
};

bool parse_levels(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  try {
    size_t used = 0;
    if (dash == std::string::npos) {
      first = last = std::stoi(text, &used);
      if (used != text.size()) return false;
    } else {
      first = std::stoi(text.substr(0, dash), &used);
      if (used != dash) return false;
      const std::string tail = text.substr(dash + 1);
      last = std::stoi(tail, &used);
      if (used != tail.size()) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  return first >= 0 && last <= 39 && first <= last;
}

const char* outcome_name(AutoplayBot::Outcome o, bool stuck) {
  if (stuck) return "stuck";
  return o == AutoplayBot::Outcome::won ? "won" : "failed";
}

}  // namespace

int autoplay(const CommonOptions& common, const AutoplayOptions& opt, std::ostream& out) {
  int first = 0;
  int last = 0;
  if (!parse_levels(opt.levels, first, last)) {
    std::cerr << "autoplay: --levels expects A-B with 0 <= A <= B <= 39, got \"" << opt.levels << "\"\n";
    return 2;
  }
  const bool max_speed = opt.speed == "max";
  if (!max_speed && opt.speed != "1") {
    std::cerr << "autoplay: --speed is 1 (real time) or max\n";
    return 2;
  }
  const RuntimeOptions ro = runtime_options(common, false);
  std::string why;
  auto config = BotConfig::load(ro.content_dir, why);
  if (!config) {
    std::cerr << "autoplay: " << why << "\n";
    return 1;
  }

  config->skip_scenes = opt.skip_scenes;
  Runtime runtime(ro);
  if (store_held_by_another_game(runtime)) return 1;
  // A player who starts at level A has finished the levels before it, and was paid the 20
  // coins of each win (what the clothes shop of level 10 is bought with).
  if (runtime.prefs().get_int("SavedLevel") < first) runtime.prefs().set_int("SavedLevel", first);
  if (runtime.prefs().get_int("TotalCoins") < 20 * first) runtime.prefs().set_int("TotalCoins", 20 * first);
  if (opt.scene.empty()) {
    runtime.scenes().load("MainMenu");
  } else {
    std::vector<LoadError> errors;
    if (!runtime.scenes().load_file_now(opt.scene, errors)) {
      for (const auto& e : errors) std::cerr << e.str() << "\n";
      return 1;
    }
  }
  AutoplayBot bot(runtime, *config);
  const double frame = ro.frame_seconds;
  int won = 0;
  for (int level = first; level <= last; ++level) {
    bot.set_level(level);
    const double game_start = runtime.time().time();
    const double clock_start = runtime.time().unscaled_time();
    const auto wall_start = std::chrono::steady_clock::now();
    AutoplayBot::Outcome outcome = AutoplayBot::Outcome::playing;
    bool stuck = false;
    while (outcome == AutoplayBot::Outcome::playing) {
      if (runtime.time().unscaled_time() - clock_start > opt.limit ||
          runtime.device().quit_requested()) {
        stuck = true;
        break;
      }
      outcome = bot.tick();
      if (outcome != AutoplayBot::Outcome::playing) break;
      const auto before = std::chrono::steady_clock::now();
      runtime.step();
      if (!max_speed) std::this_thread::sleep_until(before + std::chrono::duration<double>(frame));
    }
    const double game_s = runtime.time().time() - game_start;
    const double wall_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s, %.1f game s, %.2f wall s", level,
                  outcome_name(outcome, stuck), game_s, wall_s);
    out << line;
    if (stuck || outcome == AutoplayBot::Outcome::failed) out << " (last saw: " << bot.last_seen() << ")";
    out << std::endl;
    if (outcome != AutoplayBot::Outcome::won) continue;
    ++won;
    // On to the next level the way a player goes: the success panel's next button.
    if (level < last) {
      if (!bot.leave_won_level()) {
        out << "autoplay: the success panel offers no way on (" << bot.last_seen() << ")\n";
        break;
      }
      // The press loads the next scene; the won panel stays on screen until it does.
      const Scene* won_scene = &runtime.scene();
      for (int i = 0; i < 600 && &runtime.scene() == won_scene; ++i) runtime.step();
    }
  }
  runtime.prefs().commit();
  return won == last - first + 1 ? 0 : 1;
}

void add_autoplay_command(CLI::App& app, CommonOptions& common, int& exit_code) {
  auto opt = std::make_shared<AutoplayOptions>();
  CLI::App* cmd = app.add_subcommand("autoplay", "Let the bot play levels headless");
  cmd->add_option("--levels", opt->levels, "Levels to play, A-B (default 0-4)");
  cmd->add_option("--speed", opt->speed, "1 (real time) or max");
  cmd->add_option("--limit", opt->limit, "Seconds of play per level before it counts as stuck");
  cmd->add_option("--scene", opt->scene, "Start in this scene file instead of the main menu")
      ->check(CLI::ExistingFile);
  cmd->add_flag("--skip-scenes", opt->skip_scenes,
                "Skip cut scenes with their skip button instead of watching them");
  cmd->callback([&common, &exit_code, opt] { exit_code = autoplay(common, *opt, std::cout); });
}

}  // namespace hollyfen
