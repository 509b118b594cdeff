/*
 * Loads small JSON scenes into a World, advances simulated time and compares what NavMeshMove did
 * to the NavAgent beside it on the dog. The component's speed replaces the agent's, the
 * destination is handed over once, and the distance goes on being measured to the live marker. A
 * second scene shows that loading itself fails when the destination reference is absent.
 */
#include "game/characters/nav_mesh_move.h"

#include <gtest/gtest.h>

#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The dog starts 12 m from the goal along x. The agent's own speed of 1 differs from the
// component's 3, so the test can tell which one wins.
constexpr const char* kPath = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.1, 0] },
    "components": [ { "type": "BoxCollider", "size": [30, 0.2, 10], "walkable": true } ] },
  { "id": "goal", "name": "Goal", "transform": { "position": [6, 0, 0] } },
  { "id": "dog", "name": "Dog", "transform": { "position": [-6, 0, 0] },
    "components": [ { "type": "NavAgent", "speed": 1, "acceleration": 50 },
                    { "type": "NavMeshMove", "Destination": "@goal", "speed": 3,
                      "StoppingDistance": 0.5 } ] } ] })";

TEST(NavMeshMove, WalksOnceToItsDestinationAtItsSpeedAndMeasuresTheWayLeft) {
  World w;
  ASSERT_TRUE(w.load(kPath)) << w.error_text();
  auto* move = w.component<NavMeshMove>("dog");
  auto* agent = w.component<NavAgent>("dog");
  w.run_for(1.0);
  EXPECT_EQ(agent->speed, 3.0f);
  // One second at 3 m/s leaves about 9 m of the 12. Speeding up at 50 m/s² costs roughly 0.09 m,
  // which the tolerance covers.
  EXPECT_NEAR(move->distance, 12.0f - 3.0f, 0.2f);
  // The destination was given once: moving the marker does not redirect the walker.
  w.by_id("goal")->transform().set_position({6.0f, 0.0f, 4.0f});
  // The 9 m still to go take about 3 s, so 5 s leave time to arrive and settle.
  w.run_for(5.0);
  const glm::vec3 p = w.by_id("dog")->transform().position();
  // The tolerance is tighter than the StoppingDistance of 0.5, so the dog is expected at the point
  // itself and not half a metre short.
  EXPECT_NEAR(p.x, 6.0f, 0.1f);
  EXPECT_NEAR(p.z, 0.0f, 0.1f);
  EXPECT_NEAR(move->distance, 4.0f, 0.1f);  // still measured to the marker where it is now
}

TEST(NavMeshMove, TheDestinationIsARequiredReference) {
  World w;
  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "dog", "name": "Dog",
      "components": [ { "type": "NavAgent" }, { "type": "NavMeshMove" } ] } ] })"));
  EXPECT_NE(w.error_text().find("missing required reference Destination of NavMeshMove"),
            std::string::npos)
      << w.error_text();
}

}  // namespace
}  // namespace hollyfen
