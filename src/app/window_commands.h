#pragma once
// The commands that open a window or an audio device run from a module of their own,
// hollyfen-window.so next to the executable, loaded when one of them is asked for: the headless
// commands (run, prefs, lint, autoplay) never map SDL, OpenGL, the sound servers' libraries and
// what they pull in, several megabytes of every run's memory. The options are parsed here, in
// the executable; the module runs them.

#include <functional>
#include <string>

#include "app/commands.h"

namespace hollyfen {

class AutoplayBot;
class Runtime;

struct PlayOptions {
  bool fullscreen = false;
  bool windowed = false;
  bool show_fps = false;
  bool no_sound = false;
  int width = 1280;
  int height = 720;
  double seconds = 0.0;
  std::string scene;
};

struct ShotOptions {
  std::string out;
  std::string scene;
  int level = -1;
  double after = 0.0;
  bool after_given = false;
  std::string input;
  bool play = false;      // let the bot play the level to its success panel first
  double limit = 300.0;   // seconds of play before the bot counts as stuck
  double play_for = 0.0;  // let the bot play this long and take the level as it is then
  int width = 1280;
  int height = 720;
};

// What the module offers, in the module (play_command.cpp, screenshot_command.cpp,
// window_autoplay.cpp).
int play_in_client(const CommonOptions& common, const PlayOptions& opt);
int screenshot(const CommonOptions& common, const ShotOptions& opt);
int run_bot_in_window(Runtime& runtime, AutoplayBot& bot, std::function<bool()> before_frame,
                      double fixed_step);

struct WindowCommands {
  int (*play)(const CommonOptions&, const PlayOptions&);
  int (*screenshot)(const CommonOptions&, const ShotOptions&);
  int (*play_in_window)(Runtime&, AutoplayBot&, std::function<bool()>, double);
};

// The module's one exported symbol.
#define HOLLYFEN_WINDOW_ENTRY "hollyfen_window_commands"
extern "C" const WindowCommands* hollyfen_window_commands();

// In the executable: the module's commands, loaded on first use; nullptr (said on stderr) when
// the module cannot be loaded.
const WindowCommands* window_commands();

}  // namespace hollyfen
