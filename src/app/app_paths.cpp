#include "app/app_paths.h"

namespace hollyfen {

std::filesystem::path resolve_content_dir(const CommonOptions& common) {
  if (!common.content_dir.empty()) return common.content_dir;
  const std::filesystem::path built(HOLLYFEN_CONTENT_DIR);
  if (std::filesystem::exists(built / "scenes.json")) return built;
  return "content";
}

}  // namespace hollyfen
