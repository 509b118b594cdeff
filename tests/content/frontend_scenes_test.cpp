// The front-end scenes load and pass every content check, they are the start of the list, and
// the opening screen and the menu say the same tagline.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data/content.h"
#include "platform/ui/text.h"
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

// The opening screen and the menu carry one tagline: the two had drifted apart.
TEST(FrontendScenes, TheOpeningScreenAndTheMenuSayTheSameTagline) {
  RuntimeOptions options = testing::World::quiet();
  options.content_dir = testing::source_dir() / "content";
  std::string said[2];
  const struct {
    const char* scene;
    const char* text;
  } shown[] = {{"Splash", "splashTagline"}, {"MainMenu", "subtitle"}};
  for (int i = 0; i < 2; ++i) {
    testing::World w(options);
    ASSERT_TRUE(w.load(
        read_scene_text(options.content_dir / "scenes" / (std::string(shown[i].scene) + ".json"))))
        << w.error_text();
    const Text* text = w.component<Text>(shown[i].text);
    ASSERT_NE(text, nullptr) << shown[i].scene;
    said[i] = text->text;
  }
  EXPECT_FALSE(said[0].empty());
  EXPECT_EQ(said[0], said[1]);
}

}  // namespace
}  // namespace hollyfen
