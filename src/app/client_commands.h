#pragma once
// The subcommands that need the desktop client: `hollyfen play` and `hollyfen screenshot`.

#include "app/commands.h"

namespace hollyfen {

void add_play_command(CLI::App& app, CommonOptions& common, int& exit_code);
// `hollyfen` with no subcommand: the game with the default options.
int play_default(const CommonOptions& common);
void add_screenshot_command(CLI::App& app, CommonOptions& common, int& exit_code);

}  // namespace hollyfen
