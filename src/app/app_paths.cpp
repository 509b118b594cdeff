#include "app/app_paths.h"

#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

std::filesystem::path resolve_content_dir(const CommonOptions& common) {
  if (!common.content_dir.empty()) return common.content_dir;
  const std::filesystem::path built(HOLLYFEN_CONTENT_DIR);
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

}  // namespace hollyfen
