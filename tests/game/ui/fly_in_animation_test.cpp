/*
 * Checks the flight of an element from beyond a screen edge to its layout place. The objects load
 * inactive because enabling is what reads the screen size, puts the element at its start and
 * begins the delay and the tween. Each test therefore finishes its set-up first, then activates
 * the object and compares positions as time passes.
 */
#include "game/ui/fly_in_animation.h"

#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A panel at its layout place (120, 80), inactive until the test shows it.
std::string panel(const std::string& from, float delay = 0.0f) {
  return R"({ "objects": [ { "id": "panel", "name": "Panel", "active": false,
    "transform": { "position": [120, 80, 0] },
    "components": [ { "type": "FlyInAnimation", "duration": 0.5, "delay": )" +
         std::to_string(delay) + R"(, "tweenType": "out_back", "flyFrom": ")" + from +
         R"(" } ] } ] })";
}

TEST(FlyInAnimation, StartsOutsideTheScreenOnEachSideAndLandsOnItsPlace) {
  // The start replaces one coordinate and keeps the other. Left gives x = -(1080 + 300) = -1380,
  // with the layout x of 120 not added in, and y stays 80.
  const struct {
    const char* from;
    glm::vec3 start;
  } cases[] = {
      {"Up", {120, 1920, 0}},  // the screen's height
      {"Down", {120, -1920, 0}},
      {"Left", {-1380, 80, 0}},  // 300 pixels beyond the width
      {"Right", {1380, 80, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    World w;
    w.runtime().device().set_screen_size(1080, 1920);  // a phone held upright
    ASSERT_TRUE(w.load(panel(c.from))) << w.error_text();
    SceneObject& p = *w.by_id("panel");
    p.set_active(true);
    EXPECT_EQ(p.transform().local_position(), c.start);
    // The flight lasts 0.5 s: this stops halfway, and the next 0.3 s reach 0.55 s, past its end.
    w.run_for(0.25);
    EXPECT_NE(p.transform().local_position(), c.start);
    w.run_for(0.3);
    EXPECT_EQ(p.transform().local_position(), glm::vec3(120, 80, 0));
  }
}

TEST(FlyInAnimation, WaitsItsDelayAndReplaysTowardsWhereTheElementIsWhenEnabledAgain) {
  World w;
  w.runtime().device().set_screen_size(1080, 1920);
  ASSERT_TRUE(w.load(panel("Left", 1.0f)));
  SceneObject& p = *w.by_id("panel");
  p.set_active(true);
  w.run_for(0.9);
  EXPECT_EQ(p.transform().local_position(), glm::vec3(-1380, 80, 0)) << "still waiting";
  // 0.9 + 0.35 = 1.25 s, so the 1 s delay is over and the 0.5 s flight is half done.
  w.run_for(0.35);
  const glm::vec3 midway = p.transform().local_position();
  ASSERT_NE(midway, glm::vec3(120, 80, 0));
  p.set_active(false);
  p.set_active(true);  // shown again in the middle of its flight
  // Enabling takes the current position as the new target, so the replay ends at midway and not at
  // 120, 80.
  EXPECT_EQ(p.transform().local_position(), glm::vec3(-1380, midway.y, 0));
  w.run_for(2.0);
  EXPECT_EQ(p.transform().local_position(), midway) << "its place is where it was";
}

TEST(FlyInAnimation, AnotherElementCanBeFlownAndTheScreenSizeIsReadAtEachEnable) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "driver", "name": "Driver", "active": false, "components": [
      { "type": "FlyInAnimation", "objectToAnimate": "@card", "flyFrom": "Right", "duration": 1 } ] },
    { "id": "card", "name": "Card", "transform": { "position": [5, 6, 0] } } ] })"));
  // The size is set after the load and before the enable, so the start must be 800 + 300 = 1100.
  w.runtime().device().set_screen_size(800, 600);
  w.by_id("driver")->set_active(true);
  EXPECT_EQ(w.by_id("card")->transform().local_position(), glm::vec3(1100, 6, 0));
  EXPECT_EQ(w.by_id("driver")->transform().local_position(), glm::vec3(0.0f));
  w.run_for(1.1);
  EXPECT_EQ(w.by_id("card")->transform().local_position(), glm::vec3(5, 6, 0));
}

TEST(FlyInAnimation, AnUnknownDirectionOnlyMovesToThePlaceItIsAt) {
  World w;
  ASSERT_TRUE(w.load(panel("Up")));
  SceneObject& p = *w.by_id("panel");
  // The value 7 matches none of the four named directions, so no start position is chosen and the
  // tween runs from the place to itself.
  p.get_component<FlyInAnimation>()->FlyFrom(static_cast<From>(7));
  p.set_active(true);
  w.run_for(0.25);
  EXPECT_EQ(p.transform().local_position(), glm::vec3(120, 80, 0)) << "no visible flight";
}

}  // namespace
}  // namespace hollyfen
