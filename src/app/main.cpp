// The `hollyfen` command: the game, the headless runner and the tools around the content.
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/client_commands.h"
#include "app/commands.h"
#include "platform/device/device.h"

int main(int argc, char** argv) {
  using namespace hollyfen;
  CLI::App app{"Hollyfen - a family-life game in forty levels", "hollyfen"};
  app.set_version_flag("--version", std::string("hollyfen ") + HOLLYFEN_VERSION);
  CommonOptions common;
  app.add_option("--data-dir", common.data_dir, "Folder of the saved preferences");
  app.add_option("--content", common.content_dir, "Content folder (scenes, prefabs, assets.json)");
  app.add_flag("--offline", common.offline, "Behave as a device without internet");
  app.add_option("--date", common.date, "Local date as YYYY-MM-DD")
      ->check(CLI::Validator(
          [](std::string& text) {
            return Device::parse_date(text)
                       ? std::string()
                       : "a date as YYYY-MM-DD that exists, got \"" + text + "\"";
          },
          "YYYY-MM-DD"));
  app.add_option("--log-level", common.log_level, "debug, info, warn, error or off")
      ->check(CLI::IsMember({"debug", "info", "warn", "warning", "error", "off"}));
  int exit_code = 0;
  app.require_subcommand(0, 1);
  // The common options may come after the subcommand too: `hollyfen run --scene F --content D`.
  app.fallthrough();
  add_prefs_command(app, common, exit_code);
  add_run_command(app, common, exit_code);
  add_lint_command(app, common, exit_code);
  add_autoplay_command(app, common, exit_code);
  add_play_command(app, common, exit_code);
  add_screenshot_command(app, common, exit_code);
  app.callback([&] {
    if (app.get_subcommands().empty()) exit_code = play_default(common);
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Usage errors go to stderr with status 2; --help and --version print to stdout, status 0.
    if (e.get_exit_code() != 0) {
      std::cerr << e.what() << "\n" << app.help();
      return 2;
    }
    return app.exit(e);
  }
  return exit_code;
}
