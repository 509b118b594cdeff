// The cooking-step demo played headless by its script: stirring at the stove while mother and
// son talk (the chat box's texts), the son going to the table after the talk, and the oven
// baking the cake through the pick button.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/demo_run.h"
#include "support/dump_reader.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::DemoRun;
using testing::dump_component;
using testing::dump_object;
using testing::faults_in;
using testing::run_demo;

// Plays the cooking-step demo once and checks four moments of that run: the talk, the state after
// it, the open oven and the end. The fixture shares the run between the tests, which read it
// without changing it. Small helpers pull an object's active flag, animation state or walking
// switch out of a dump by id, so each test compares plain values at a chosen moment.
bool cooking_active(const json& dump, const std::string& id) {
  return dump_object(dump, id).at("active_self").get<bool>();
}
// The outer "state" is the component's saved state, the inner one the name of the animation state
// within it.
std::string state(const json& dump, const std::string& id) {
  return dump_component(dump_object(dump, id), "AnimationController").at("state").at("state");
}
// Reads whether the component is enabled, not whether the object moves: the son still counts as
// walking in the end dump, where he has reached the table.
bool walking(const json& dump, const std::string& id) {
  return dump_component(dump_object(dump, id), "NavMeshTest").at("enabled").get<bool>();
}

class CookingStepDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The four dump times match the indexes the tests use: at(0) is 1.5, during the talk, at(1) is
    // 3.5 and at(2) is 8, with the oven open.
    run_ = run_demo({"content/demos/cooking_step.json", "content/demos/cooking_step.input.json", 14,
                     "1.5,3.5,8,1000"});
  }
  void SetUp() override {
    ASSERT_EQ(run_.status, 0) << run_.out;
    ASSERT_EQ(run_.dumps.size(), 4u) << run_.out;
  }
  static const json& at(size_t i) { return run_.at(i); }
  static const json& end() { return run_.end(); }

  static inline DemoRun run_;
};

TEST_F(CookingStepDemo, AtTheStoveSheStirsWhileTheTalkShowsTheChatBoxsText) {
  const json& talk = at(0);
  EXPECT_EQ(state(talk, "mother"), "Stir");
  EXPECT_TRUE(cooking_active(talk, "dialog"));
  EXPECT_EQ(dump_component(dump_object(talk, "dialogText"), "Text").at("fields").at("text"),
            "Mum, something smells good!")
      << "the zone's line is empty in the scene: the text is the chat box's";
  EXPECT_FALSE(walking(talk, "son")) << "he waits for the talk";
}

TEST_F(CookingStepDemo, TheMainListsComeFirstThenTheLateOneBringsUpTheOven) {
  const json& later = at(1);
  EXPECT_TRUE(cooking_active(later, "panOnStove"));
  EXPECT_FALSE(cooking_active(later, "panOnShelf"));
  EXPECT_TRUE(cooking_active(later, "ovenStep"));
  EXPECT_FALSE(walking(later, "son"));
}

TEST_F(CookingStepDemo, AfterTheTalkTheSonSitsDownAtTheTable) {
  EXPECT_TRUE(walking(end(), "son"));
  // Elements 0 and 2 are x and z; the height is left unchecked. The tolerance accepts x from -5.5
  // to -4.5 and z from 1.3 to 2.3.
  const json& p = dump_object(end(), "son").at("position");
  EXPECT_NEAR(p[0].get<double>(), -5.0, 0.5);
  EXPECT_NEAR(p[2].get<double>(), 1.8, 0.5);
  EXPECT_FALSE(cooking_active(end(), "steam")) << "closing the talk switched its end list";
}

TEST_F(CookingStepDemo, ThePickButtonOpensTheOvenPutsTheCakeInAndClosesItAgain) {
  EXPECT_EQ(state(at(2), "oven"), "Open");
  EXPECT_TRUE(cooking_active(at(2), "cakeInOven"));
  EXPECT_EQ(state(end(), "oven"), "Closed");
  // A finished step is null in the dump, so cooking_active would throw on it instead of returning
  // false.
  EXPECT_TRUE(dump_object(end(), "ovenStep").is_null()) << "the oven step is done";
  EXPECT_FALSE(dump_object(end(), "stoveStep").is_null()) << "the kitchen step stays";
  EXPECT_TRUE(cooking_active(end(), "dinnerReady"));
  // Joining the clip names in dump order checks order and number at once: a missing, repeated or
  // extra sound changes the string. Each name adds a space, hence the one at the end of the
  // expected text.
  std::string clips;
  for (const json& s : end().at("sounds")) clips += s.at("clip").get<std::string>() + " ";
  EXPECT_EQ(clips, "oven_door oven_ding ");
}

TEST_F(CookingStepDemo, RunsWithoutAFault) {
  EXPECT_EQ(faults_in(end()), std::vector<std::string>{});
}

}  // namespace
}  // namespace hollyfen
