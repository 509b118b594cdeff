/*
 * Turns the common command-line options into the settings a Runtime is built from and, once that
 * Runtime exists, checks whether its preference store is shared with another game.
 */
#include "app/app_paths.h"

#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

std::filesystem::path resolve_content_dir(const CommonOptions& common) {
  if (!common.content_dir.empty()) return common.content_dir;
  const std::filesystem::path built(HOLLYFEN_CONTENT_DIR);
  // The compiled-in folder counts only if it holds scenes.json, so a binary whose source tree is
  // gone falls back to a path relative to the working directory.
  if (std::filesystem::exists(built / "scenes.json")) return built;
  return "content";
}

RuntimeOptions runtime_options(const CommonOptions& common, bool player_saves) {
  RuntimeOptions ro;
  ro.content_dir = resolve_content_dir(common);
  if (player_saves || !common.data_dir.empty()) ro.prefs_file = default_pref_path(common.data_dir);
  ro.echo_level = parse_log_level(common.log_level, LogLevel::warn);
  ro.offline = common.offline;
  ro.date = common.date;
  return ro;
}

bool store_held_by_another_game(Runtime& runtime) {
  if (!runtime.prefs().shared()) return false;
  const std::string message = "Another Hollyfen is already playing with the saved progress in " +
                              runtime.prefs().file().parent_path().string() +
                              "; close it first, or give this one its own --data-dir";
  // The log echoes errors to stderr, and the window's log keeps it.
  runtime.log().error(message);
  return true;
}

}  // namespace hollyfen
