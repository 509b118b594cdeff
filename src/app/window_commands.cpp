// The window commands' options, and the loading of the module that runs them (see
// window_commands.h).
#include "app/window_commands.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include <CLI/CLI.hpp>
#include <dlfcn.h>

#include "app/client_commands.h"
#include "app/window_autoplay.h"

namespace hollyfen {

// The lambda runs once, on the first call, and its result is kept even when it is null: a failed
// load prints its message a single time and later calls return null without trying again. The
// wrappers below turn that null into exit status 1.
const WindowCommands* window_commands() {
  static const WindowCommands* loaded = []() -> const WindowCommands* {
    std::error_code ec;
    // The link gives the executable's real path, so the module is found whatever the working
    // directory. If it cannot be read, the current directory is searched instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto file = (ec ? std::filesystem::path(".") : exe.parent_path()) / "hollyfen-window.so";
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not halfway
    // through a command. RTLD_LOCAL keeps the module's symbols out of later lookups by other
    // libraries.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      std::cerr << "hollyfen: cannot load the window module: " << dlerror() << "\n";
      return nullptr;
    }
    // The type comes from the header's declaration, so both sides agree on the signature. Only the
    // name is looked up at run time, and the executable never links against the function itself.
    auto entry =
        reinterpret_cast<decltype(&hollyfen_window_commands)>(dlsym(module, HOLLYFEN_WINDOW_ENTRY));
    if (!entry) {
      std::cerr << "hollyfen: " << file.string() << " is not the window module: " << dlerror()
                << "\n";
      return nullptr;
    }
    return entry();  // the module stays loaded until exit
  }();
  return loaded;
}

namespace {

int run_play(const CommonOptions& common, const PlayOptions& opt) {
  const WindowCommands* w = window_commands();
  return w ? w->play(common, opt) : 1;
}

int run_screenshot(const CommonOptions& common, const ShotOptions& opt) {
  const WindowCommands* w = window_commands();
  return w ? w->screenshot(common, opt) : 1;
}

}  // namespace

// Without the module `before_frame` is never called and is simply dropped.
int play_in_window(Runtime& runtime, AutoplayBot& bot, std::function<bool()> before_frame,
                   double fixed_step) {
  const WindowCommands* w = window_commands();
  return w ? w->play_in_window(runtime, bot, std::move(before_frame), fixed_step) : 1;
}

int play_default(const CommonOptions& common) { return run_play(common, PlayOptions{}); }

// CLI11 writes into the fields of `opt` during parsing, after this function has returned; the copy
// of the shared pointer in the callback keeps them alive. `common` and `exit_code` are held by
// reference and must outlive the parse.
void add_play_command(CLI::App& app, CommonOptions& common, int& exit_code) {
  auto opt = std::make_shared<PlayOptions>();
  CLI::App* cmd = app.add_subcommand("play", "Play the game in a window (the default)");
  cmd->add_flag("--fullscreen", opt->fullscreen, "Start fullscreen (F11 switches)");
  cmd->add_flag("--windowed", opt->windowed, "Start in a window (the default)");
  cmd->add_flag("--fps", opt->show_fps, "Show frames per second");
  cmd->add_flag("--no-sound", opt->no_sound, "Do not open an audio device");
  cmd->add_option("--width", opt->width, "Window width in pixels")->check(CLI::Range(320, 16384));
  cmd->add_option("--height", opt->height, "Window height in pixels")
      ->check(CLI::Range(200, 16384));
  cmd->add_option("--seconds", opt->seconds, "Stop after this many seconds (0: play on)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_option("--scene", opt->scene, "Scene file or scene name to start with");
  cmd->callback([&common, &exit_code, opt] { exit_code = run_play(common, *opt); });
}

void add_screenshot_command(CLI::App& app, CommonOptions& common, int& exit_code) {
  auto opt = std::make_shared<ShotOptions>();
  CLI::App* cmd = app.add_subcommand("screenshot", "Render one frame of the game into a PNG");
  cmd->add_option("--out", opt->out, "PNG file to write")->required();
  auto* scene = cmd->add_option("--scene", opt->scene, "Scene file or scene name");
  // Absent, the level stays at -1, outside the accepted 0 to 39, so it cannot be mistaken for a
  // real one.
  auto* level = cmd->add_option("--level", opt->level, "Level to show in the gameplay scene")
                    ->check(CLI::Range(0, 39))
                    ->excludes(scene);
  // `--after 0` leaves the same value as no option at all; `after_given` tells the two apart.
  cmd->add_option("--after", opt->after,
                  "Seconds of game time before the frame (default with --level: until the "
                  "start cover has faded)")
      ->check(CLI::NonNegativeNumber)
      ->each([opt](const std::string&) { opt->after_given = true; });
  cmd->add_option("--input", opt->input, "Scripted input file (JSON)")->check(CLI::ExistingFile);
  cmd->add_flag("--play", opt->play,
                "Let the autoplay bot win the level first (the success panel's picture)")
      ->needs(level);
  // Zero is refused here, which leaves the default 0.0 free to mean that the option was not given.
  cmd->add_option("--play-for", opt->play_for,
                  "Let the autoplay bot play this many seconds first (a level in play)")
      ->check(CLI::PositiveNumber)
      ->needs(level);
  cmd->add_option("--limit", opt->limit, "With --play: seconds of play before giving up")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--width", opt->width, "Picture width in pixels")->check(CLI::Range(16, 8192));
  cmd->add_option("--height", opt->height, "Picture height in pixels")->check(CLI::Range(16, 8192));
  cmd->callback([&common, &exit_code, opt] { exit_code = run_screenshot(common, *opt); });
}

}  // namespace hollyfen
