/*
 * Checks that PlayerRotate turns a character at a fixed rate while a ScrollBar or Slider on its
 * own object is off centre, and that the turning stops once abc puts the control back to 0.5. The
 * scene text takes the control's type and value, so one table covers both kinds. Mistakes in the
 * set-up show at two points: a missing character reference stops the load, while a missing control
 * is logged as a fault when update runs.
 */
#include "game/characters/player_rotate.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

std::string scene(const char* control, float value) {
  return std::string(R"({ "objects": [
    { "id": "dad", "name": "Father" },
    { "id": "turn", "name": "Turn", "components": [
      { "type": ")") +
         control + R"(", "value": )" + std::to_string(value) + R"( },
      { "type": "PlayerRotate", "CurrentPlayer": "@dad" } ] } ] })";
}

struct TurnCase {
  const char* control;
  float value;
  float degrees_per_second;  // about the world's up axis
};

TEST(PlayerRotate, TurnsTheCharacterFiftyDegreesPerSecondAwayFromTheCentre) {
  // The rate does not grow with the distance from the centre: 0.1 and 0.2 both give -50.
  const TurnCase cases[] = {
      {"ScrollBar", 0.2f, -50.0f}, {"ScrollBar", 0.8f, 50.0f}, {"ScrollBar", 0.5f, 0.0f},
      {"Slider", 0.1f, -50.0f},    {"Slider", 0.9f, 50.0f},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.value));
    World w;
    ASSERT_TRUE(w.load(scene(c.control, c.value))) << w.error_text();
    w.run_for(1.0);
    // Taken from the forward vector, a left turn comes out as -50, where an angle in the range 0
    // to 360 would read 310.
    const glm::vec3 f = w.by_id("dad")->transform().forward();
    // Heading from +Z towards +X, degrees.
    const float heading = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_NEAR(heading, c.degrees_per_second, 0.01f);
  }
}

TEST(PlayerRotate, LettingGoPutsTheControlBackToTheCentre) {
  World w;
  ASSERT_TRUE(w.load(scene("ScrollBar", 0.9f))) << w.error_text();
  w.step();
  w.component<PlayerRotate>("turn")->abc();
  EXPECT_FLOAT_EQ(w.component<ScrollBar>("turn")->value, 0.5f);
  // Taken after abc, so the exact match below fails on the smallest further turn; at 50 degrees
  // per second, half a second would add 25.
  const glm::quat held = w.by_id("dad")->transform().rotation();
  w.run_for(0.5);
  EXPECT_EQ(w.by_id("dad")->transform().rotation(), held);
}

TEST(PlayerRotate, WithoutAControlTheFaultIsLogged) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "dad", "name": "Father" },
      { "id": "turn", "name": "Turn",
        "components": [ { "type": "PlayerRotate", "CurrentPlayer": "@dad" } ] } ] })"))
      << w.error_text();
  w.step();
  EXPECT_TRUE(w.log().contains("fault in PlayerRotate.update at /Turn"));
}

TEST(PlayerRotate, TheCharacterIsARequiredReference) {
  World w;
  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "turn", "name": "Turn",
      "components": [ { "type": "ScrollBar" }, { "type": "PlayerRotate" } ] } ] })"));
  EXPECT_NE(w.error_text().find("missing required reference CurrentPlayer of PlayerRotate"),
            std::string::npos)
      << w.error_text();
}

}  // namespace
}  // namespace hollyfen
