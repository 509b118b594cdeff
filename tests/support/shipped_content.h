#pragma once
// The repository's own content for tests that play the shipped scenes in process.

#include <string>

#include "platform/runtime/runtime.h"

namespace hollyfen::testing {

// Quiet runtime options whose content folder is the repository's content/.
[[nodiscard]] RuntimeOptions real_content();
// The text of content/scenes/Gameplay.json.
[[nodiscard]] std::string gameplay_text();

}  // namespace hollyfen::testing
