// `hollyfen autoplay [--levels A-B] [--speed max] [--window]`: the bot plays the levels from the
// main menu, one line per level, exit 0 only if every level was won and no state it passed
// through hid a pressable element. Headless by default; with --window through the client's
// loop, pressing with synthetic mouse clicks.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/app_paths.h"
#include "app/autoplay_bot.h"
#include "app/commands.h"
#include "app/info_line_watch.h"
#include "app/layout_watch.h"
#include "app/window_autoplay.h"
#include "game/core/keys.h"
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
  double limit = 300.0;      // seconds of play per level before it counts as stuck
  std::string scene;         // a scene file to start in instead of the main menu (demos)
  bool skip_scenes = false;  // press the skip button of cut scenes instead of watching them
  bool window = false;       // through the window's client loop instead of headless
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

// The levels in turn, one frame at a time, whoever runs the frames (the headless loop or the
// window's client loop).
class Session {
 public:
  Session(Runtime& runtime, AutoplayBot& bot, LayoutWatch& watch, int first, int last, double limit,
          std::ostream& out)
      : runtime_(runtime),
        bot_(bot),
        watch_(watch),
        level_(first),
        first_(first),
        last_(last),
        limit_(limit),
        out_(out) {
    begin_level();
  }

  // Looks and answers before a frame; false once every level has been played.
  bool before_frame() {
    if (done_) return false;
    if (leaving_) {
      // The press loads the next scene; the won panel stays on screen until it does.
      if (&runtime_.scene() == won_scene_ && ++waited_ < 600) return true;
      leaving_ = false;
      ++level_;
      begin_level();
    }
    if (runtime_.time().unscaled_time() - clock_start_ > limit_ ||
        runtime_.device().quit_requested()) {
      finish_level(AutoplayBot::Outcome::playing, true);
      return !done_;
    }
    watch_.look(runtime_, bot_.look());
    info_.look(runtime_, bot_.last_seen());
    const AutoplayBot::Outcome outcome = bot_.tick();
    if (outcome != AutoplayBot::Outcome::playing) finish_level(outcome, false);
    return !done_;
  }

  [[nodiscard]] bool all_won() const { return won_ == last_ - first_ + 1; }
  [[nodiscard]] const InfoLineWatch& info_line() const { return info_; }

 private:
  void begin_level() {
    bot_.set_level(level_);
    game_start_ = runtime_.time().time();
    clock_start_ = runtime_.time().unscaled_time();
    wall_start_ = std::chrono::steady_clock::now();
  }

  void finish_level(AutoplayBot::Outcome outcome, bool stuck) {
    const double game_s = runtime_.time().time() - game_start_;
    const double wall_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s, %.1f game s, %.4f wall s", level_,
                  outcome_name(outcome, stuck), game_s, wall_s);
    out_ << line;
    if (stuck || outcome == AutoplayBot::Outcome::failed)
      out_ << " (last saw: " << bot_.last_seen() << ")";
    out_ << std::endl;
    const bool won = !stuck && outcome == AutoplayBot::Outcome::won;
    if (won) ++won_;
    if (level_ >= last_) {
      done_ = true;
      return;
    }
    if (!won) {
      ++level_;
      begin_level();
      return;
    }
    // On to the next level the way a player goes: the success panel's next button.
    if (!bot_.leave_won_level()) {
      out_ << "autoplay: the success panel offers no way on (" << bot_.last_seen() << ")\n";
      done_ = true;
      return;
    }
    leaving_ = true;
    won_scene_ = &runtime_.scene();
    waited_ = 0;
  }

  Runtime& runtime_;
  AutoplayBot& bot_;
  LayoutWatch& watch_;
  InfoLineWatch info_;
  int level_;
  int first_;
  int last_;
  double limit_;
  std::ostream& out_;
  int won_ = 0;
  bool done_ = false;
  bool leaving_ = false;
  const Scene* won_scene_ = nullptr;
  int waited_ = 0;
  double game_start_ = 0.0;
  double clock_start_ = 0.0;
  std::chrono::steady_clock::time_point wall_start_;
};

}  // namespace

int autoplay(const CommonOptions& common, const AutoplayOptions& opt, std::ostream& out) {
  int first = 0;
  int last = 0;
  if (!parse_levels(opt.levels, first, last)) {
    std::cerr << "autoplay: --levels expects A-B with 0 <= A <= B <= 39, got \"" << opt.levels
              << "\"\n";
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
  if (runtime.prefs().get_int(keys::SavedLevel) < first)
    runtime.prefs().set_int(keys::SavedLevel, first);
  if (runtime.prefs().get_int(keys::TotalCoins) < 20 * first)
    runtime.prefs().set_int(keys::TotalCoins, 20 * first);
  if (opt.scene.empty()) {
    runtime.scenes().load(scene_names::MainMenu);
  } else {
    std::vector<LoadError> errors;
    if (!runtime.scenes().load_file_now(opt.scene, errors)) {
      for (const auto& e : errors) std::cerr << e.str() << "\n";
      return 1;
    }
  }
  AutoplayBot bot(runtime, *config);
  LayoutWatch watch;
  Session session(runtime, bot, watch, first, last, opt.limit, out);
  const double frame = ro.frame_seconds;
  if (opt.window) {
    const int status = play_in_window(
        runtime, bot, [&session] { return session.before_frame(); }, max_speed ? frame : 0.0);
    if (status != 0) return status;
  } else {
    while (session.before_frame()) {
      const auto before = std::chrono::steady_clock::now();
      runtime.step();
      if (!max_speed) std::this_thread::sleep_until(before + std::chrono::duration<double>(frame));
    }
  }
  runtime.prefs().commit();
  for (const std::string& f : watch.faults()) out << "layout: " << f << "\n";
  for (const std::string& f : session.info_line().faults()) out << "info line: " << f << "\n";
  return session.all_won() && watch.faults().empty() && session.info_line().faults().empty() ? 0
                                                                                             : 1;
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
  cmd->add_flag("--window", opt->window,
                "Play through the game's window (drawing, mouse events, ads); needs a display");
  cmd->callback([&common, &exit_code, opt] { exit_code = autoplay(common, *opt, std::cout); });
}

}  // namespace hollyfen
