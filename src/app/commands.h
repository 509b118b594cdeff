#pragma once
// The subcommands of `hollyfen`. Each lives in its own source file and adds itself to the CLI
// through one of these functions; main.cpp only wires them together.

#include <string>

namespace CLI {
class App;
}

namespace hollyfen {

// Options every subcommand understands.
struct CommonOptions {
  std::string data_dir;     // empty: $XDG_DATA_HOME/hollyfen or ~/.local/share/hollyfen
  std::string content_dir;  // empty: the content/ folder next to the build
  bool offline = false;
  std::string date;  // YYYY-MM-DD; empty: today
  std::string log_level = "warn";
};

// Each returns after registering its subcommand; the callback sets `exit_code`.
void add_prefs_command(CLI::App& app, CommonOptions& common, int& exit_code);
void add_run_command(CLI::App& app, CommonOptions& common, int& exit_code);
void add_lint_command(CLI::App& app, CommonOptions& common, int& exit_code);
void add_autoplay_command(CLI::App& app, CommonOptions& common, int& exit_code);

}  // namespace hollyfen
