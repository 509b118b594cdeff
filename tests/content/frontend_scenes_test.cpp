// The front-end scenes load and pass every content check, and they are the start of the list.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data/content.h"
#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen {
namespace {

std::string read_scene_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FrontendScenes, EachLoadsAndLintsCleanAndTheOpeningScreenComesFirst) {
  RuntimeOptions options = testing::World::quiet();
  options.content_dir = testing::source_dir() / "content";
  testing::World w(options);
  ASSERT_NE(w.runtime().content(), nullptr);
  const auto& names = w.runtime().content()->scene_names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Splash") << "the game opens with the opening screen";
  for (const char* name : {"Splash", "MainMenu", "LevelSelector", "Loading", "Gameplay"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(w.runtime().content()->has_scene(name));
    const std::string text =
        read_scene_text(options.content_dir / "scenes" / (std::string(name) + ".json"));
    ASSERT_FALSE(text.empty());
    std::string problems;
    for (const auto& p : w.lint(text)) problems += p.str() + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
  }
}

}  // namespace
}  // namespace hollyfen
