// The football level as shipped, on the real physics and the real pitch: walked onto by the
// stick, its first pass reaches the daughter and comes back; the level is lost by a ball that
// goes out of play (message, failure panel, retry plays the level again) and by the wrong pass.
#include <fstream>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/minigames/foot_ball.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"
#include "support/app_run.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::gameplay_text;
using testing::real_content;

float flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct FootballLevel {
  testing::World w{real_content()};

  FootballLevel() {
    w.prefs().set_int("Level", 22);
    EXPECT_TRUE(w.load(gameplay_text())) << w.error_text();
  }
  bool on(const char* id) { return w.by_id(id) && w.by_id(id)->active_in_hierarchy(); }
  bool click(const char* id) {
    return w.by_id(id) && w.runtime().service<Ui>().click(*w.by_id(id));
  }
  glm::vec3 at(const char* id) { return w.by_id(id)->transform().position(); }
  // Answers the instruction and pushes the stick north, up the park's path, until the football
  // controls come up.
  void walk_onto_the_pitch() {
    for (int i = 0; i < 600 && !click("okBtn"); ++i) w.step();
    ASSERT_TRUE(on("joystick")) << "the walking controls after the instruction";
    Input& in = w.runtime().service<Input>();
    in.set_axis("Vertical", 1.0f);
    for (int i = 0; i < 60 * 30 && !on("l22_controls"); ++i) w.step();
    in.set_axis("Vertical", 0.0f);
    ASSERT_TRUE(on("l22_controls")) << "mother at " << at("mother").z;
    EXPECT_TRUE(on("l22_cam"));
    EXPECT_FALSE(on("mainCam"));
    EXPECT_FALSE(on("joystick"));
  }
};

TEST(FootballLevel, TheFirstPassReachesTheDaughterAndComesBackOnThePitch) {
  FootballLevel l;
  l.walk_onto_the_pitch();
  const glm::vec3 spot = l.at("l22_ballSpot");
  EXPECT_LT(flat(l.at("l22_ball"), spot), 0.05f) << "the ball waits at the father's feet";
  ASSERT_TRUE(l.click("l22_toDaughter"));
  l.w.run_for(6.45);
  EXPECT_LT(flat(l.at("l22_ball"), l.at("daughter")), 1.3f) << "stopped at the daughter's feet";
  EXPECT_FALSE(l.on("l22_controls")) << "the ball is out of the kicking area";
  l.w.run_for(6.0);
  EXPECT_LT(flat(l.at("l22_ball"), spot), 1.5f) << "the return reaches the father";
  l.w.run_for(0.4);
  EXPECT_TRUE(l.on("l22_controls"));
  EXPECT_EQ(l.w.component<FootBall>("l22_ball")->count, 1);
  EXPECT_FALSE(l.on("l22_failText"));
  EXPECT_FALSE(l.on("loose"));
}

TEST(FootballLevel, ABallOutOfPlayLosesTheLevelAndRetryPlaysItAgain) {
  FootballLevel l;
  l.walk_onto_the_pitch();
  ASSERT_TRUE(l.click("l22_toDaughter"));
  l.w.run_for(3.0);
  // A miskick: the ball flies on past the children.
  l.w.component<RigidBody>("l22_ball")->set_velocity({0.0f, 0.0f, 22.0f});
  for (int i = 0; i < 120 && !l.on("l22_failText"); ++i) l.w.step();
  ASSERT_TRUE(l.on("l22_failText"));
  l.w.run_for(4.1);
  EXPECT_FALSE(l.on("l22_failText"));
  l.w.run_for(2.1);
  ASSERT_TRUE(l.on("loose")) << "the failure panel";
  EXPECT_FALSE(l.on("win"));
  EXPECT_EQ(l.w.prefs().get_int("TotalCoins"), 0) << "nothing paid";
  l.w.run_for(4.5);
  ASSERT_TRUE(l.click("looseRestart")) << "the retry is pressable with the game stopped";
  for (int i = 0; i < 600 && l.w.runtime().scenes().active_scene_name() != "Gameplay"; ++i)
    l.w.step();
  for (int i = 0; i < 600 && l.w.runtime().scenes().active_scene_name() == "Loading"; ++i)
    l.w.step();
  ASSERT_EQ(l.w.runtime().scenes().active_scene_name(), "Gameplay");
  l.w.step(3);
  EXPECT_TRUE(l.on("zone22")) << "the same level again";
  EXPECT_FALSE(l.on("loose"));
  EXPECT_LT(flat(l.at("mother"), l.at("start22")), 0.1f);
  EXPECT_EQ(l.w.component<FootBall>("l22_ball")->count, 0);
}

TEST(FootballLevel, TheSonsButtonOnTheDaughtersTurnLosesTheLevel) {
  FootballLevel l;
  l.walk_onto_the_pitch();
  ASSERT_TRUE(l.click("l22_toSon"));
  l.w.run_for(2.1);
  EXPECT_TRUE(l.on("loose"));
  EXPECT_FALSE(l.on("l22_controls"));
}

}  // namespace
}  // namespace hollyfen
