/*
 * Drives the son of the family scene with NavMeshTest, which feeds a marker's position to his
 * NavAgent and keeps the "walk" flag of his AnimationController in line with the distance left.
 * Tests build a Walker, call send_to and then step the world, because the effects show up in the
 * frames that follow. They cover arrival, redirection, the one metre limit, the special case of
 * level 20, steering without animation, the handover from player control and a missing destination
 * or agent.
 */
#include "game/characters/nav_mesh_test.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::World;

// Builds a bare object at floor height whose id doubles as its name, enough to serve as a
// destination.
nlohmann::json marker(const std::string& id, float x, float z) {
  return {{"id", id}, {"name", id}, {"transform", {{"position", {x, 0, z}}}}};
}

// The son sent walking the way every caller does it: agent and steering on, a destination.
struct Walker {
  World w;
  SceneObject* son = nullptr;
  NavMeshTest* steer = nullptr;
  NavAgent* agent = nullptr;
  AnimationController* anim = nullptr;

  // The assets are set before loading the scene that uses them. EXPECT is used because a fatal
  // gtest assertion returns from its function and cannot be used in a constructor. The closing
  // step gives the scene one frame before a test touches it.
  explicit Walker(int level = 3) {
    FamilyScene s;
    s.level = level;
    s.extra.push_back(marker("kitchen", 6.0f, 10.0f));
    s.extra.push_back(marker("garden", -10.0f, -10.0f));
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    son = w.by_id("son");
    steer = son->get_component<NavMeshTest>();
    agent = son->get_component<NavAgent>();
    anim = son->get_component<AnimationController>();
    w.step();
  }
  // Destination refers to the marker's transform and not to a copy of its position, so moving the
  // marker later also moves the goal. The id must exist in the scene, since the lookup is
  // dereferenced unchecked.
  void send_to(const char* id) {
    agent->set_enabled(true);
    steer->set_enabled(true);
    steer->Destination = w.by_id(id)->transform();
  }
  [[nodiscard]] glm::vec3 pos() const { return son->transform().position(); }
};

TEST(NavMeshTest, WalksToItsDestinationShowingWalkUntilWithinOneMetre) {
  Walker m;
  m.send_to("kitchen");
  m.w.step(2);
  EXPECT_TRUE(m.anim->get_bool("walk"));
  EXPECT_EQ(m.anim->current_state(), "Walk");
  // The son starts about 10 m from the kitchen marker. After two frames he has hardly moved, which
  // the tolerance absorbs.
  EXPECT_NEAR(m.steer->distance, 10.0f, 0.2f);
  m.w.run_for(8.0);
  // The walk flag drops at one metre, but the agent still carries him to the marker itself.
  EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(6.0f, 0.0f, 10.0f)), 0.0f, 0.1f);
  EXPECT_FALSE(m.anim->get_bool("walk"));
  EXPECT_EQ(m.anim->current_state(), "Idle");
  // Arrived, it stands there while the destination keeps being given.
  m.w.run_for(1.0);
  EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(6.0f, 0.0f, 10.0f)), 0.0f, 0.1f);
}

TEST(NavMeshTest, MovingOrReplacingTheDestinationRedirectsItAtTheNextStep) {
  Walker m;
  m.send_to("kitchen");
  m.w.run_for(1.0);
  m.w.by_id("kitchen")->transform().set_position({6.0f, 0.0f, -10.0f});
  m.w.step();
  // One step is enough for the agent to receive the new position, and it is passed on unchanged,
  // so exact equality holds.
  EXPECT_EQ(m.agent->destination(), glm::vec3(6.0f, 0.0f, -10.0f));
  m.steer->Destination = m.w.by_id("garden")->transform();
  m.w.step();
  EXPECT_EQ(m.agent->destination(), glm::vec3(-10.0f, 0.0f, -10.0f));
  m.w.run_for(12.0);
  EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(-10.0f, 0.0f, -10.0f)), 0.0f, 0.1f);
}

struct DistanceCase {
  float distance;
  bool walk;
};

// The limit is strict: exactly 1.0 m counts as arrived, while 1.01 m still shows the walk.
TEST(NavMeshTest, WalkIsShownOnlyFartherThanOneMetre) {
  // The agent is held still so the distance stays what the case sets up.
  for (const DistanceCase& c : {DistanceCase{1.0f, false}, DistanceCase{1.01f, true},
                                DistanceCase{0.2f, false}, DistanceCase{4.0f, true}}) {
    SCOPED_TRACE(c.distance);
    Walker m;
    m.send_to("kitchen");
    m.agent->set_enabled(false);
    // The flag starts at the opposite of the expected value, so a case passes only if the
    // component really writes it.
    m.anim->set_bool("walk", !c.walk);
    // The marker is placed relative to the son, which makes the distance exactly the case's value
    // wherever he stands.
    m.w.by_id("kitchen")->transform().set_position(m.pos() + glm::vec3(0.0f, 0.0f, c.distance));
    m.w.step();
    EXPECT_EQ(m.anim->get_bool("walk"), c.walk);
    EXPECT_NEAR(m.steer->distance, c.distance, 1e-4f);
  }
}

// Beyond one metre in level 20 the speed is forced to 5 and the walk flag is left alone. Both
// starting values are tried, since either one alone could match by chance.
TEST(NavMeshTest, InLevelTwentyAFarWalkerIsHurriedAndItsWalkFlagKept) {
  for (bool walk_before : {false, true}) {
    SCOPED_TRACE(walk_before);
    Walker m(20);
    m.send_to("kitchen");
    m.anim->set_bool("walk", walk_before);
    m.w.step();
    EXPECT_EQ(m.agent->speed, 5.0f);
    EXPECT_EQ(m.anim->get_bool("walk"), walk_before);
    // Lowering the speed by hand shows that it is written again in the next frame and not just
    // once.
    m.agent->speed = 2.0f;
    m.w.step();
    EXPECT_EQ(m.agent->speed, 5.0f);  // every frame
  }
  // Close to its destination it stops walking there too.
  Walker m(20);
  m.send_to("kitchen");
  m.agent->set_enabled(false);
  m.anim->set_bool("walk", true);
  m.w.by_id("kitchen")->transform().set_position(m.pos() + glm::vec3(0.5f, 0.0f, 0.0f));
  m.w.step();
  EXPECT_FALSE(m.anim->get_bool("walk"));
}

TEST(NavMeshTest, WithNoAnimItOnlySteers) {
  Walker m;
  m.steer->No_Anim = true;
  // The flag is raised by hand and must survive the arrival, where the component would otherwise
  // clear it.
  m.anim->set_bool("walk", true);
  m.send_to("kitchen");
  m.w.run_for(9.0);
  EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(6.0f, 0.0f, 10.0f)), 0.0f, 0.1f);
  EXPECT_TRUE(m.anim->get_bool("walk"));
}

TEST(NavMeshTest, TheFirstEnablingTakesTheMemberFromThePlayerOnlyOnce) {
  Walker m;
  GameManager* gm = m.w.component<GameManager>("gm");
  // Making the son playable switches on his movement, input and animation components, which gives
  // the first enabling something to take away.
  gm->SonPlayer();  // the son is the playable character
  m.w.step();
  ASSERT_TRUE(m.son->get_component<PlayerMove>()->enabled());
  m.send_to("kitchen");
  m.w.step();
  EXPECT_FALSE(m.son->get_component<PlayerMove>()->enabled());
  EXPECT_FALSE(m.son->get_component<PlayerInputControllerC>()->enabled());
  EXPECT_FALSE(m.son->get_component<PlayerAnimationC>()->enabled());

  // Parked, made playable again, then sent walking again: it keeps its controls this time.
  m.steer->set_enabled(false);
  m.agent->set_enabled(false);
  // The second SonPlayer call switches the controls back on. They must stay on through the next
  // send_to, because the takeover belongs to the first enabling alone.
  gm->SonPlayer();
  m.send_to("garden");
  m.w.step(2);
  EXPECT_TRUE(m.son->get_component<PlayerMove>()->enabled());
  EXPECT_TRUE(m.son->get_component<PlayerInputControllerC>()->enabled());
  EXPECT_TRUE(m.son->get_component<PlayerAnimationC>()->enabled());
}

TEST(NavMeshTest, WithoutADestinationItStandsInItsIdlePose) {
  Walker m;
  m.send_to("kitchen");
  m.w.run_for(1.0);
  // The position is taken in mid-walk, after one of the 10 m or so has been started, so that
  // stopping can be told apart from having arrived.
  const glm::vec3 p = m.pos();
  m.steer->Destination = nullptr;
  m.w.run_for(1.0);
  EXPECT_LT(glm::distance(m.pos(), p), 1.0f);  // no further than braking takes it
  const glm::vec3 stopped = m.pos();
  m.w.run_for(1.0);
  // Once braking is over the position must not drift at all, hence the exact comparison.
  EXPECT_EQ(m.pos(), stopped);
  EXPECT_FALSE(m.anim->get_bool("walk"));
  // A null destination is an ordinary state for the component and must not be reported as a fault.
  EXPECT_FALSE(m.w.log().contains("fault"));
}

// The scene loads without complaint. The missing agent surfaces when the component starts in the
// first step, and it is logged instead of ending the run.
TEST(NavMeshTest, WithoutANavigationAgentTheFaultIsLogged) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "dog", "name": "Dog",
      "components": [ { "type": "NavMeshTest" } ] } ] })"))
      << w.error_text();
  w.step();
  EXPECT_TRUE(w.log().contains("fault in NavMeshTest.start at /Dog"));
}

}  // namespace
}  // namespace hollyfen
