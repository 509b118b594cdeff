/*
 * Checks a marker component that puts a character on its own position and rotation, and either
 * sends it walking to a destination or parks it idle. Placed builds the family scene with the
 * marker and a swing to walk to, taking the fields under test as JSON. The component does its work
 * in the first frame and is gone after the second, while the marker object stays. The last two
 * tests use small scenes of their own, one for a character without an agent and one for lint
 * messages.
 */
#include "game/characters/take_position.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/nav_mesh_test.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::World;

using nlohmann::json;

struct Placed {
  World w;
  explicit Placed(json fields) {
    FamilyScene s;
    json c = {{"type", "TakePosition"}, {"Obj", "@girl"}};
    // The caller's fields are merged over the defaults, so a test can add keys or replace Obj.
    c.update(fields);
    s.extra.push_back({{"id", "mark"},
                       {"name", "Mark"},
                       {"transform", {{"position", {-4, 0, 6}}, {"rotation", {0, 90, 0}}}},
                       {"components", json::array({c})}});
    s.extra.push_back(
        {{"id", "swing"}, {"name", "Swing"}, {"transform", {{"position", {-4, 0, 14}}}}});
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
  }
  SceneObject& girl() { return *w.by_id("girl"); }
};

TEST(TakePosition, PlacesTheCharacterAndSendsItWalkingThenRemovesItself) {
  Placed p(json{{"meshOn", true}, {"Destination", "@swing"}, {"NavMeshSpeed", 3.5}});
  // Switched off first, to show that the marker also activates the character it places.
  p.girl().set_active(false);
  p.w.step();
  EXPECT_TRUE(p.girl().active_self());
  EXPECT_TRUE(p.girl().get_component<NavAgent>()->enabled());
  EXPECT_TRUE(p.girl().get_component<NavMeshTest>()->enabled());
  EXPECT_EQ(p.girl().get_component<NavAgent>()->speed, 3.5f);
  EXPECT_EQ(p.girl().get_component<NavMeshTest>()->Destination.try_get(),
            &p.w.by_id("swing")->transform());
  p.w.step();
  EXPECT_EQ(p.w.component<TakePosition>("mark"), nullptr);
  ASSERT_NE(p.w.by_id("mark"), nullptr);  // the marker stays
  // The swing lies 8 units from the marker along Z. At speed 3.5 that takes about 8 / 3.5 = 2.3
  // seconds, so six leave ample time to arrive.
  p.w.run_for(6.0);
  EXPECT_NEAR(glm::distance(p.girl().transform().position(), glm::vec3(-4.0f, 0.0f, 14.0f)), 0.0f,
              0.1f);
}

TEST(TakePosition, WithoutMeshOnItParksTheCharacterOnTheMarkerInItsIdlePose) {
  Placed p(json{{"NavMeshSpeed", 3.5}});
  SceneObject& girl = p.girl();
  // Agent, NavMeshTest and walk animation are all turned on beforehand, so finding them off
  // afterwards is the marker's doing.
  girl.get_component<NavAgent>()->set_enabled(true);
  girl.get_component<NavMeshTest>()->set_enabled(true);
  girl.get_component<AnimationController>()->set_bool("walk", true);
  p.w.step();
  EXPECT_EQ(girl.transform().position(), glm::vec3(-4.0f, 0.0f, 6.0f));
  EXPECT_NEAR(girl.transform().euler_angles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(girl.get_component<NavAgent>()->enabled());
  EXPECT_FALSE(girl.get_component<NavMeshTest>()->enabled());
  EXPECT_FALSE(girl.get_component<AnimationController>()->get_bool("walk"));
  EXPECT_EQ(girl.get_component<NavAgent>()->speed, 2.0f);  // the speed is for walking only
  // A character still being steered would have left the marker within this second.
  p.w.run_for(1.0);
  EXPECT_EQ(girl.transform().position(), glm::vec3(-4.0f, 0.0f, 6.0f));
}

TEST(TakePosition, ACharacterWithoutAnAgentIsOnlyPlaced) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "dog", "name": "Dog" },
      { "id": "mark", "name": "Mark", "transform": { "position": [2, 0, 3] },
        "components": [ { "type": "TakePosition", "Obj": "@dog" } ] } ] })"))
      << w.error_text();
  w.step(2);
  EXPECT_EQ(w.by_id("dog")->transform().position(), glm::vec3(2.0f, 0.0f, 3.0f));
  // A fault inside a component is logged and the frame goes on, so the test has to search the log;
  // the steps alone would not fail.
  EXPECT_FALSE(w.log().contains("fault"));
  EXPECT_EQ(w.component<TakePosition>("mark"), nullptr);
}

TEST(TakePosition, TheCharacterIsRequiredAndMeshOnNeedsADestination) {
  World w;
  const auto problems = w.lint(R"({ "objects": [ { "id": "mark", "name": "Mark",
      "components": [ { "type": "TakePosition", "meshOn": true } ] } ] })");
  std::string all;
  // Joined into one string, so the checks depend on neither the order nor the number of problems,
  // and a failure prints them all.
  for (const auto& p : problems) all += p.str() + "\n";
  EXPECT_NE(all.find("missing required reference Obj"), std::string::npos) << all;
  EXPECT_NE(all.find("/Destination"), std::string::npos) << all;
}

}  // namespace
}  // namespace hollyfen
