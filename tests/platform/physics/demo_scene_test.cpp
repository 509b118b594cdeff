// The demo scenes of the physics module do what they show.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/timed_force.h"
#include "platform/physics/trigger_log.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

std::string demo(const std::string& name) {
  std::ifstream in(std::string(HOLLYFEN_SOURCE_DIR) + "/content/demos/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PhysicsDemo, WalkerEntersAndLeavesTheTriggerVolume) {
  World w;
  ASSERT_TRUE(w.load(demo("trigger_walker.json"))) << w.error_text();
  w.run_for(15.0);
  EXPECT_EQ(w.log().count("Gate: Walker entered"), 1u);
  EXPECT_EQ(w.log().count("Gate: Walker left"), 1u);
  EXPECT_NEAR(w.by_id("walker")->transform().position().x, 9.0f, 0.1f);
}

// The football mini-game kicks with 800 forward, 250 sideways and 50 up (newtons over one
// step). With the demo's ball (2 kg, drag 0.5) the pass runs about 10.5 m in the 4 s the game
// gives it and rests at about 12 m: a pitch 20 m wide and 30 m long holds it.
TEST(PhysicsDemo, KickedBallRollsAPassLengthAndStaysOnThePitch) {
  World w;
  ASSERT_TRUE(w.load(demo("football_kick.json"))) << w.error_text();
  SceneObject& ball = *w.by_id("ball");
  w.run_for(0.5);
  const glm::vec3 start = ball.transform().position();
  w.run_for(4.0);
  const glm::vec3 at4 = ball.transform().position();
  w.run_for(8.0);
  const glm::vec3 rest = ball.transform().position();
  const float d4 = glm::length(glm::vec2(at4.x - start.x, at4.z - start.z));
  const float d_rest = glm::length(glm::vec2(rest.x - start.x, rest.z - start.z));
  std::printf(
      "ball: %.2f m after 4 s, %.2f m at rest (%.2f forward, %.2f sideways), peak "
      "speed %.2f m/s\n",
      d4, d_rest, rest.z - start.z, rest.x - start.x, (800.0f * 0.02f / 2.0f));
  EXPECT_GT(d4, 8.0f);
  EXPECT_LT(d4, 14.0f);
  EXPECT_LT(std::fabs(rest.z), 15.0f);  // inside the pitch
  EXPECT_LT(std::fabs(rest.x), 10.0f);
  EXPECT_NEAR(rest.y, 0.11f, 0.02f);  // on the ground
  EXPECT_LT(glm::length(ball.get_component<RigidBody>()->velocity()), 0.2f);
}

}  // namespace
}  // namespace hollyfen
