/*
 * Gives in-process tests the repository's content folder, as runtime options or as raw scene text.
 */
#include "support/shipped_content.h"

#include <fstream>
#include <sstream>

#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen::testing {

RuntimeOptions real_content() {
  RuntimeOptions o = World::quiet();
  o.content_dir = source_dir() / "content";
  return o;
}

// A file that cannot be opened gives an empty string, not an error.
std::string gameplay_text() {
  std::ifstream in(source_dir() / "content" / "scenes" / "Gameplay.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace hollyfen::testing
