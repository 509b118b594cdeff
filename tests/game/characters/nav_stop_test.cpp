/*
 * Sends two walkers along parallel lanes through one trigger whose NavStop names the dog. The
 * dog's walk flag is cleared and the son's is kept, while the agents' destinations stay as they
 * were, so the stop changes the pose and not the journey. The walk flags are set by hand because
 * no steering component is in this scene.
 */
#include "game/characters/nav_stop.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Two walkers cross a stop meant for the dog.
constexpr const char* kLane = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.1, 0] },
    "components": [ { "type": "BoxCollider", "size": [30, 0.2, 10], "walkable": true } ] },
  { "id": "stop", "name": "Stop", "transform": { "position": [0, 1, 0] },
    "components": [ { "type": "BoxCollider", "size": [1, 2, 10], "isTrigger": true },
                    { "type": "NavStop", "name": "Dog" } ] },
  { "id": "dog", "name": "Dog", "transform": { "position": [-4, 0, -2] },
    "components": [ { "type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.3, "height": 1 },
                    { "type": "AnimationController" },
                    { "type": "NavAgent", "speed": 3 } ] },
  { "id": "son", "name": "Son", "transform": { "position": [-4, 0, 2] },
    "components": [ { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 },
                    { "type": "AnimationController" },
                    { "type": "NavAgent", "speed": 3 } ] } ] })";

// The trigger is 1 m deep in x and spans z from -5 to 5, so both lanes, at z -2 and z 2, pass
// through it. The name alone decides who is affected.
TEST(NavStop, ShowsTheIdlePoseOfTheNamedWalkerOnlyAndLeavesItsDestination) {
  World w;
  ASSERT_TRUE(w.load(kLane)) << w.error_text();
  for (const char* id : {"dog", "son"}) {
    w.component<AnimationController>(id)->set_bool("walk", true);
    // The first letter of the id picks the z of the walker's own lane, so each walks straight
    // ahead and the paths never cross.
    w.component<NavAgent>(id)->set_destination({5.0f, 0.0f, id[0] == 'd' ? -2.0f : 2.0f});
  }
  // From x -4 to x 5 is 9 m, about 3 s at speed 3.
  w.run_for(5.0);  // both have crossed the stop and arrived
  EXPECT_FALSE(w.component<AnimationController>("dog")->get_bool("walk"));
  EXPECT_TRUE(w.component<AnimationController>("son")->get_bool("walk"));
  EXPECT_EQ(w.component<NavAgent>("dog")->destination(), glm::vec3(5.0f, 0.0f, -2.0f));
  EXPECT_NEAR(w.by_id("dog")->transform().position().x, 5.0f, 0.1f);  // it walked on
  const auto texts = w.log().texts();
  // The component logs this text when it acts. A count of one shows that the dog was served once
  // and that the son's crossing logged nothing.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("ao")), 1);
}

}  // namespace
}  // namespace hollyfen
