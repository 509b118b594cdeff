#pragma once

#include <filesystem>

#include "app/commands.h"

namespace hollyfen {

// --content, else the content folder of the source tree this binary was built from, else
// ./content.
[[nodiscard]] std::filesystem::path resolve_content_dir(const CommonOptions& common);

}  // namespace hollyfen
