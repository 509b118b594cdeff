/*
 * Runs OtherDestinations in a level whose record names markers for the son and the father alone.
 * Those two are sent walking and reach their markers, while the mother and the daughter keep their
 * steering and agent switched off.
 */
#include "game/characters/other_destinations.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/characters/other_pos_scene.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {
namespace {

using testing::RecordLevel;

TEST(OtherDestinations, SendsOnlyTheMembersTheLevelsRecordNamesWalkingToTheirMarkers) {
  RecordLevel l("OtherDestinations");
  l.w.step();
  SceneObject* son = l.w.by_id("son");
  // RecordLevel hides the son after loading, so his being active shows that the component brought
  // him back.
  EXPECT_TRUE(son->active_self());
  EXPECT_EQ(son->tag(), "OtherPlayers");
  EXPECT_TRUE(son->get_component<NavAgent>()->enabled());
  EXPECT_TRUE(son->get_component<NavMeshTest>()->enabled());
  EXPECT_EQ(son->get_component<NavMeshTest>()->Destination.try_get(),
            &l.w.by_id("sonMark")->transform());
  EXPECT_FALSE(l.w.by_id("mom")->get_component<NavMeshTest>()->enabled());
  EXPECT_FALSE(l.w.by_id("girl")->get_component<NavAgent>()->enabled());
  l.w.run_for(10.0);
  EXPECT_NEAR(glm::distance(l.pos("son"), glm::vec3(4.0f, 0.0f, 12.0f)), 0.0f, 0.1f);
  EXPECT_NEAR(glm::distance(l.pos("dad"), glm::vec3(-8.0f, 0.0f, 3.0f)), 0.0f, 0.1f);
  // The exact comparison shows that the mother never left her starting point during the ten
  // seconds.
  EXPECT_EQ(l.pos("mom"), glm::vec3(0.0f));
}

}  // namespace
}  // namespace hollyfen
