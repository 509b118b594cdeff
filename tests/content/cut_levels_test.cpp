// The shipped levels with cut scenes, cleaning and the restaurant, played in the real gameplay
// scene: the opening scenes hand the screen back (watched or skipped), the cleaning spots pass
// the mother on or hand her the next step, and the restaurant order comes and goes. The player
// is put where a step is, as if she had walked there; everything else is the content's own.
#include <fstream>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/characters/player_move.h"
#include "game/tasks/safai_program.h"
#include "platform/nav/nav_agent.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/app_run.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::real_content;

struct Level {
  testing::World w{real_content()};

  explicit Level(int level) {
    std::ifstream in(testing::source_dir() / "content" / "scenes" / "Gameplay.json");
    std::stringstream text;
    text << in.rdbuf();
    w.prefs().set_int("Level", level);
    EXPECT_TRUE(w.load(text.str())) << w.error_text();
  }

  SceneObject& obj(const std::string& id) {
    SceneObject* o = w.by_id(id);
    if (!o) throw std::invalid_argument("no object " + id);
    return *o;
  }
  bool on(const std::string& id) {
    const SceneObject* o = w.by_id(id);
    return o && o->active_in_hierarchy();
  }
  bool gone(const std::string& id) { return w.by_id(id) == nullptr; }
  bool click(const std::string& id) { return w.runtime().service<Ui>().click(obj(id)); }
  glm::vec3 at(const std::string& id) { return obj(id).transform().position(); }
  float apart(const std::string& a, const std::string& b) {
    const glm::vec3 d = at(a) - at(b);
    return glm::length(glm::vec2(d.x, d.z));
  }
  // Runs until the instruction's OK shows (game time stops then) and presses it.
  void answer_instruction(double within) {
    for (double t = 0; t < within && !on("okBtn"); t += 0.1) w.run_for(0.1);
    ASSERT_TRUE(on("okBtn"));
    ASSERT_TRUE(click("okBtn"));
    w.step();
  }
  // Puts the mother on the floor under a step's volume, as if she had walked in.
  void walk_into(const std::string& step) {
    const glm::vec3 p = at(step);
    obj("mother").transform().set_position({p.x, at("mother").y, p.z});
    w.step(2);
  }
  // Presses the dialogue box's buttons until the talk is closed.
  void talk_through() {
    for (int i = 0; i < 40 && on("dialog"); ++i) {
      w.run_for(1.1);
      if (!click("dialog/next")) click("dialog/close");
      w.step();
    }
    EXPECT_FALSE(on("dialog"));
  }
  bool walking(const std::string& who) {
    return obj(who).get_component<NavAgent>()->enabled() &&
           obj(who).get_component<NavMeshTest>()->enabled();
  }
};

TEST(CutLevels, Level6OpeningPlaysItsShotsThenGivesTheMotherHerStartAndTheInstruction) {
  Level l(6);
  l.w.run_for(0.5);
  EXPECT_FALSE(l.on("mainCam"));
  EXPECT_TRUE(l.on("skipBtn"));
  EXPECT_TRUE(l.on("l6_camWide"));
  EXPECT_TRUE(l.walking("father")) << "Dad walks to the sofa during the scene";
  l.w.run_for(12.8);  // 13.3 s: the scene and its fade are over
  EXPECT_TRUE(l.gone("l6_opening"));
  EXPECT_TRUE(l.on("mainCam"));
  EXPECT_FALSE(l.on("skipBtn"));
  EXPECT_LT(l.apart("mother", "start6"), 0.01f);
  EXPECT_TRUE(l.on("l6_tea"));
  EXPECT_LT(l.apart("father", "l6_fatherSofa"), 0.3f) << "he sat down on his way";
  l.answer_instruction(3.0);
  EXPECT_TRUE(l.on("joystick"));
}

TEST(CutLevels, Level34SkipJumpsToWhereTheChainEnds) {
  Level l(34);
  l.w.run_for(2.0);
  ASSERT_TRUE(l.click("skipBtn"));
  l.w.run_for(1.1);
  EXPECT_TRUE(l.gone("l34_scene1"));
  EXPECT_FALSE(l.on("l34_scene2")) << "the chain's last scene does not play";
  EXPECT_FALSE(l.on("l34_cam2"));
  EXPECT_TRUE(l.on("mainCam"));
  for (const char* prop : {"l34_balloons", "l34_banner", "l34_cake"})
    EXPECT_TRUE(l.on(prop)) << prop;
  for (const char* who : {"son", "daughter", "father"}) {
    EXPECT_LT(l.apart(who, std::string("l34_") + who + "Seat"), 0.01f) << who;
    EXPECT_FALSE(l.walking(who)) << who;
  }
  l.answer_instruction(3.0);
}

TEST(CutLevels, Level34ChainHandsOverToItsSecondSceneWhenWatched) {
  Level l(34);
  l.w.run_for(11.2);
  EXPECT_TRUE(l.gone("l34_scene1"));
  EXPECT_TRUE(l.on("l34_scene2"));
  EXPECT_TRUE(l.on("l34_balloons"));
  EXPECT_FALSE(l.on("l34_cake"));
  EXPECT_FALSE(l.on("mainCam"));
  l.w.run_for(8.0);  // its 7 s and the fade
  EXPECT_TRUE(l.gone("l34_scene2"));
  EXPECT_TRUE(l.on("mainCam"));
  EXPECT_TRUE(l.on("l34_cake"));
  l.answer_instruction(3.0);
}

TEST(CutLevels, Level34SecondSceneCanBeSkippedToo) {
  Level l(34);
  l.w.run_for(12.5);
  ASSERT_TRUE(l.on("l34_scene2"));
  ASSERT_TRUE(l.click("skipBtn"));
  l.w.run_for(1.1);
  EXPECT_TRUE(l.gone("l34_scene2"));
  EXPECT_FALSE(l.on("l34_cam2"));
  EXPECT_TRUE(l.on("mainCam"));
  EXPECT_TRUE(l.on("l34_cake"));
  EXPECT_LT(l.apart("mother", "start34"), 0.01f);
  l.answer_instruction(3.0);
}

TEST(CutLevels, Level7CleaningSpotsWalkTheMotherOnAndGiveHerBack) {
  Level l(7);
  l.answer_instruction(3.0);
  l.obj("l7_spotA").set_active(true);
  l.walk_into("l7_spotA");
  EXPECT_FALSE(l.on("joystick"));
  EXPECT_FALSE(l.on("l7_dirtA"));
  l.w.run_for(3.1);
  EXPECT_TRUE(l.walking("mother"));
  EXPECT_TRUE(l.gone("l7_spotA"));
  for (double t = 0; t < 30 && !l.on("l7_rubbish"); t += 0.5) l.w.run_for(0.5);
  EXPECT_TRUE(l.on("l7_rubbish")) << "the second spot and the hand-back brought the next step up";
  EXPECT_FALSE(l.on("l7_dirtB"));
  l.w.run_for(0.5);
  EXPECT_TRUE(l.on("joystick"));
  EXPECT_FALSE(l.walking("mother"));
  EXPECT_TRUE(l.obj("mother").get_component<PlayerMove>()->enabled());
}

TEST(CutLevels, Level25SpotsHandTheNextStepToThePlayerWhileTheChildrenCleanOn) {
  Level l(25);
  l.answer_instruction(3.0);
  const glm::vec3 son_start = l.at("son");
  l.walk_into("l25_p1");
  EXPECT_FALSE(l.on("joystick"));
  l.w.run_for(3.1);
  EXPECT_TRUE(l.on("joystick"));
  EXPECT_TRUE(l.on("l25_p2"));
  EXPECT_TRUE(l.gone("l25_p1"));
  l.walk_into("l25_p2");
  l.w.run_for(3.1);
  EXPECT_TRUE(l.on("l25_p3"));
  l.w.run_for(10.0);
  EXPECT_TRUE(l.on("joystick")) << "the children's cleaning leaves the player's controls alone";
  EXPECT_GT(glm::length(l.at("son") - son_start), 1.0f);
  EXPECT_TRUE(l.walking("son") || l.obj("l25_sonSpotA").get_component<SafaiProgram>()->Done ||
              l.obj("l25_sonSpotB").get_component<SafaiProgram>()->Done);
}

TEST(CutLevels, Level26OrderCutsToTheRestaurantAndTheTalkGivesTheViewBack) {
  Level l(26);
  l.answer_instruction(3.0);
  l.walk_into("l26_enter");
  l.walk_into("l26_table");
  ASSERT_TRUE(l.on("dialog"));
  l.talk_through();
  EXPECT_TRUE(l.on("l26_order"));
  EXPECT_FALSE(l.on("joystick"));
  EXPECT_TRUE(l.on("l26_pizza"));
  l.w.run_for(4.2);
  EXPECT_FALSE(l.on("mainCam"));
  EXPECT_TRUE(l.on("l26_restCam"));
  EXPECT_TRUE(l.walking("l26_waiter"));
  l.w.run_for(10.0);
  ASSERT_TRUE(l.on("dialog"));
  EXPECT_LT(l.apart("l26_waiter", "l26_waiterGoal"), 0.6f);
  EXPECT_TRUE(l.on("l26_pizzaOnTable"));
  l.talk_through();
  // The talk's end switches the restaurant camera off; the win's success camera follows.
  EXPECT_FALSE(l.on("l26_restCam"));
  EXPECT_TRUE(l.on("successCam"));
}

}  // namespace
}  // namespace hollyfen
