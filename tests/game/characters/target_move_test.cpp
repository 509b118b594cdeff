/*
 * Loads a single moving target, runs the clock and compares its position with speed times elapsed
 * game time. Opposite speeds cancel, and the movement follows the object's own axes, so the first
 * test turns the target to tell those from the world's.
 */
#include "game/characters/target_move.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

TEST(TargetMove, DriftsAlongItsOwnAxesAtTheNetOfItsSpeeds) {
  World w;
  // Turned to face +X: its own forward is world +X and its own right is world -Z.
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "t", "name": "Target",
      "transform": { "position": [1, 0, 0], "rotation": [0, 90, 0] },
      "components": [ { "type": "TargetMove", "forwardSpeed": 2, "backSpeed": 0.5,
                        "rightSpeed": 1, "leftSpeed": 0, "upSpeed": 0.25, "downSpeed": 0.75 } ] } ] })"))
      << w.error_text();
  w.run_for(2.0);
  const glm::vec3 p = w.by_id("t")->transform().position();
  // Forward nets 2 - 0.5 = 1.5, so two seconds take x from 1 to 4. Up nets 0.25 - 0.75 = -0.5,
  // giving y = -1, and right nets 1, giving z = -2.
  EXPECT_NEAR(p.x, 1.0f + 1.5f * 2.0f, 1e-3f);
  EXPECT_NEAR(p.y, -0.5f * 2.0f, 1e-3f);
  EXPECT_NEAR(p.z, -1.0f * 2.0f, 1e-3f);
}

TEST(TargetMove, StandsStillWhileGameTimeIsFrozen) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "t", "name": "Target",
      "components": [ { "type": "TargetMove", "forwardSpeed": 3 } ] } ] })"))
      << w.error_text();
  // Frames still run, so movement counted per frame instead of by game time would show up here.
  w.time().set_scale(0.0f);
  w.run_for(1.0);
  EXPECT_EQ(w.by_id("t")->transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace hollyfen
