/*
 * Follows a walker through a trigger whose NextDestination swaps the target of his NavMeshTest for
 * the next one. Without stay the swap is immediate; with stay he first performs an animation, and
 * objects are switched before he goes on. Route builds the scene, send starts a walker, and the
 * tests then count frames or seconds. Walkers with another name must pass through unchanged, and
 * lint must report an incomplete waypoint.
 */
#include "game/characters/next_destination.h"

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

// A waypoint for the son 4 m in front of him, handing him on to the porch.
json waypoint(json fields) {
  // These are the defaults for a plain hand-over. The update below lets a test add keys such as
  // stay or replace the ones given here.
  json c = {{"type", "NextDestination"}, {"name", "Son"}, {"NextTarget", "@porch"}};
  c.update(fields);
  // The box is 0.5 m deep around z 4, so it is entered at about z 3.75 on the way from z 0 to z 8.
  return {
      {"id", "wp"},
      {"name", "Waypoint"},
      {"transform", {{"position", {6, 1, 4}}}},
      {"components",
       json::array({{{"type", "BoxCollider"}, {"size", {4, 2, 0.5}}, {"isTrigger", true}}, c})}};
}

struct Route {
  World w;
  SceneObject* son = nullptr;
  SceneObject* porch = nullptr;
  NavMeshTest* steer = nullptr;

  // The waypoint refers to the porch, lamp and toy by id, so all of them are in the scene whatever
  // fields a test passes. The lamp starts inactive and the toy active, which makes both kinds of
  // switching visible.
  explicit Route(json fields = json::object()) {
    FamilyScene s;
    s.extra.push_back(waypoint(std::move(fields)));
    s.extra.push_back(
        {{"id", "wpTarget"}, {"name", "WaypointTarget"}, {"transform", {{"position", {6, 0, 8}}}}});
    s.extra.push_back(
        {{"id", "porch"}, {"name", "Porch"}, {"transform", {{"position", {-6, 0, 8}}}}});
    s.extra.push_back({{"id", "lamp"}, {"name", "Lamp"}, {"active", false}});
    s.extra.push_back({{"id", "toy"}, {"name", "Toy"}});
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    son = w.by_id("son");
    porch = w.by_id("porch");
    steer = son->get_component<NavMeshTest>();
    // The son needs a body the waypoint can feel: his character mover.
    w.step();
  }
  // Takes the walker as an argument so that the father can be sent down the same path as the son.
  void send(SceneObject& who, const char* target) {
    who.get_component<NavAgent>()->set_enabled(true);
    who.get_component<NavMeshTest>()->set_enabled(true);
    who.get_component<NavMeshTest>()->Destination = w.by_id(target)->transform();
  }
};

TEST(NextDestination, PassesTheNamedWalkerOnToItsNextTarget) {
  Route r;
  r.send(*r.son, "wpTarget");
  r.w.run_for(4.0);
  // The comparison is by address: the steering must point at the porch's own transform, not at
  // some place with equal coordinates.
  EXPECT_EQ(r.steer->Destination.try_get(), &r.porch->transform());
  r.w.run_for(10.0);
  EXPECT_NEAR(glm::distance(r.son->transform().position(), glm::vec3(-6.0f, 0.0f, 8.0f)), 0.0f,
              0.1f);
}

TEST(NextDestination, IgnoresEveryWalkerWithAnotherName) {
  Route r;
  SceneObject* dad = r.w.by_id("dad");
  // The father starts where the son normally does, so he crosses the same trigger and his name is
  // the one difference.
  dad->transform().set_position({6.0f, 0.0f, 0.0f});
  r.send(*dad, "wpTarget");
  r.w.run_for(6.0);
  EXPECT_EQ(dad->get_component<NavMeshTest>()->Destination.try_get(),
            &r.w.by_id("wpTarget")->transform());
  // Reaching z 8, beyond the waypoint at z 4, proves that he went through the trigger and kept his
  // target.
  EXPECT_NEAR(dad->transform().position().z, 8.0f, 0.1f);
}

// Thirty steps make half a second here. Counted from the frame in which temp is set, the animation
// starts at step 30, the objects switch at step 90 and the new target is given at step 120.
TEST(NextDestination, WithStayTheWalkerPerformsSwitchesObjectsThenGoesOn) {
  Route r({{"stay", true},
           {"anim", "Wave"},
           {"delaybefore", 0.5},
           {"delayafter", 0.5},
           {"EnableObjects", {"@lamp"}},
           {"DisableObjects", {"@toy"}}});
  auto* wp = r.w.component<NextDestination>("wp");
  auto* anim = r.son->get_component<AnimationController>();
  r.send(*r.son, "wpTarget");
  // Walk until he reaches the waypoint.
  int frames = 0;
  while (!wp->temp && frames++ < 600) r.w.step();
  // The search above gives up after 600 frames, so a walker who never arrives ends in this failure
  // and not in an endless loop.
  ASSERT_EQ(wp->temp.try_get(), r.son);
  r.w.step(29);
  // Checking one frame before and then on the due frame pins each delay to a single step.
  EXPECT_NE(anim->current_state(), "Wave");
  r.w.step(1);
  EXPECT_EQ(anim->current_state(), "Wave");  // after delaybefore
  r.w.step(59);
  EXPECT_FALSE(r.w.by_id("lamp")->active_self());
  r.w.step(1);
  EXPECT_TRUE(r.w.by_id("lamp")->active_self());  // one second after the animation
  EXPECT_FALSE(r.w.by_id("toy")->active_self());
  // The objects switch first and the destination follows later, so at this moment he must still
  // hold the old target.
  EXPECT_NE(r.steer->Destination.try_get(), &r.porch->transform());
  r.w.step(30);
  EXPECT_EQ(r.steer->Destination.try_get(), &r.porch->transform());  // after delayafter
}

TEST(NextDestination, AWalkerEnteringTwiceIsServedTwice) {
  Route r({{"stay", true}, {"anim", "Wave"}, {"EnableObjects", {"@lamp"}}});
  auto* wp = r.w.component<NextDestination>("wp");
  r.send(*r.son, "wpTarget");
  r.w.run_for(4.0);
  r.w.run_for(1.5);
  ASSERT_TRUE(r.w.by_id("lamp")->active_self());
  // Switching the lamp off again means that only a second service can turn it back on.
  r.w.by_id("lamp")->set_active(false);
  // Walked back out and in again.
  r.son->transform().set_position({6.0f, 0.0f, 0.0f});
  // The first visit left the porch as his target, so the old one has to be restored to lead him
  // through the box again.
  r.steer->Destination = r.w.by_id("wpTarget")->transform();
  r.w.run_for(4.0);
  r.w.run_for(1.5);
  EXPECT_TRUE(r.w.by_id("lamp")->active_self());
  EXPECT_EQ(wp->temp.try_get(), r.son);
}

// The stay flag is set here, so the missing animation is expected in the report as well.
TEST(NextDestination, AWaypointNeedsItsNextTargetAndANameToServe) {
  World w;
  const auto problems = w.lint(R"({ "objects": [ { "id": "wp", "name": "Waypoint",
      "components": [ { "type": "NextDestination", "stay": true } ] } ] })");
  std::string all;
  // Joining the messages keeps the checks independent of the order and number of the problems.
  for (const auto& p : problems) all += p.str() + "\n";
  EXPECT_NE(all.find("NextTarget"), std::string::npos) << all;
  EXPECT_NE(all.find("/name"), std::string::npos) << all;
  EXPECT_NE(all.find("/anim"), std::string::npos) << all;
}

}  // namespace
}  // namespace hollyfen
