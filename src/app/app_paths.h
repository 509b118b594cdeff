#pragma once

#include <filesystem>

#include "app/commands.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

// --content, else the content folder of the source tree this binary was built from, else
// ./content.
[[nodiscard]] std::filesystem::path resolve_content_dir(const CommonOptions& common);

// The runtime settings the common options give: content folder, log level, offline, date, and
// the preference store. The game in the window keeps the player's saves by default; a headless
// command (`player_saves` false) touches them only when --data-dir names a folder.
[[nodiscard]] RuntimeOptions runtime_options(const CommonOptions& common, bool player_saves);

// True, after telling the player, when another running game holds the preference store of
// `runtime`: only one game may play with one data folder, or the progress of one of them
// would be lost when the other writes its own.
[[nodiscard]] bool store_held_by_another_game(Runtime& runtime);

}  // namespace hollyfen
