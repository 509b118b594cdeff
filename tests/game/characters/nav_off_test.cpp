/*
 * Sets up a table with a trigger box and a NavOff that lists the son and the daughter, then
 * teleports the mother into it. With the tag NavOff looks for, both walkers lose their agent and
 * their steering and begin to eat; with another tag they walk on. A lint case covers a NavOff
 * without walkers.
 */
#include "game/characters/nav_off.h"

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

// A restaurant table: when the player arrives, the son and the daughter stop and eat.
struct Table {
  World w;

  // One step runs before the walkers are switched on and one after, so they are under way when a
  // test begins. The "far" marker lies beyond 20 m, so neither can have arrived and stopped by
  // itself.
  Table() {
    FamilyScene s;
    s.extra.push_back(
        {{"id", "table"},
         {"name", "Table"},
         {"transform", {{"position", {0, 1, 6}}}},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"size", {3, 2, 1}}, {"isTrigger", true}},
                       {{"type", "NavOff"}, {"Player", {"@son", "@girl"}}, {"tag", "Player"}}})}});
    s.extra.push_back({{"id", "far"}, {"name", "Far"}, {"transform", {{"position", {20, 0, 20}}}}});
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    w.step();
    for (const char* id : {"son", "girl"}) {
      SceneObject* o = w.by_id(id);
      o->get_component<NavAgent>()->set_enabled(true);
      o->get_component<NavMeshTest>()->set_enabled(true);
      o->get_component<NavMeshTest>()->Destination = w.by_id("far")->transform();
    }
    w.step();
  }
  // The tag is set before the move, so the mother already carries it when the overlap begins. The
  // trigger box reaches from z 5.5 to 6.5 and from y 0 to 2, which puts her new position inside.
  // Two steps let the contact be noticed and acted on.
  void arrive(const char* tag) {
    SceneObject* mom = w.by_id("mom");
    mom->set_tag(tag);
    mom->transform().set_position({0.0f, 0.0f, 6.0f});
    w.step(2);
  }
  // True when agent and steering are both off and the eat flag is on; a single missing condition
  // makes it false.
  [[nodiscard]] bool stopped(const char* id) {
    SceneObject* o = w.by_id(id);
    return !o->get_component<NavAgent>()->enabled() &&
           !o->get_component<NavMeshTest>()->enabled() &&
           o->get_component<AnimationController>()->get_bool("eat");
  }
};

TEST(NavOff, AColliderWithTheTagStopsEveryListedWalkerAndSetsItEating) {
  Table t;
  t.arrive("Player");
  EXPECT_TRUE(t.stopped("son"));
  EXPECT_TRUE(t.stopped("girl"));
  const glm::vec3 p = t.w.by_id("son")->transform().position();
  t.w.run_for(1.0);
  // Exact equality over a whole second shows that no leftover motion carries him on.
  EXPECT_EQ(t.w.by_id("son")->transform().position(), p);
  EXPECT_TRUE(t.w.by_id("dad")->get_component<AnimationController>()->get_bool("eat") == false);
}

TEST(NavOff, AnyOtherTagChangesNothing) {
  Table t;
  t.arrive("OtherPlayers");
  EXPECT_FALSE(t.stopped("son"));
  // A false result from stopped() could still hide a partial change, so the agent and the eat flag
  // are also checked on their own.
  EXPECT_TRUE(t.w.by_id("son")->get_component<NavAgent>()->enabled());
  EXPECT_FALSE(t.w.by_id("son")->get_component<AnimationController>()->get_bool("eat"));
}

TEST(NavOff, ItsWalkersMustBeSet) {
  World w;
  const auto problems = w.lint(R"({ "objects": [ { "id": "t", "name": "Table",
      "components": [ { "type": "NavOff", "tag": "Player" } ] } ] })");
  // Exactly one problem is expected: the missing walker list is reported, and the rest of the
  // component is accepted.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].str().find("/Player"), std::string::npos) << problems[0].str();
}

}  // namespace
}  // namespace hollyfen
