// The front-door demo played headless by its script: the instruction's OK, the mother walks up
// to the front door, the open-door button, the walk through the doorway by animation, and a few
// steps on into the house with the stick.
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

const json& component(const json& dump, const std::string& id, const std::string& type) {
  return dump_component(dump_object(dump, id), type);
}

bool stick_and_movement_on(const json& dump) {
  return dump_object(dump, "joystick").at("active_self").get<bool>() &&
         component(dump, "mother", "PlayerMove").at("enabled").get<bool>() &&
         component(dump, "mother", "PlayerInputControllerC").at("enabled").get<bool>() &&
         component(dump, "mother", "PlayerAnimationC").at("enabled").get<bool>();
}

TEST(DoorWalkthroughDemo, TheMotherGoesThroughTheFrontDoorWhichClosesBehindHer) {
  // Game time stands still while the instruction waits for its OK, so game 4.6 s is about
  // 0.7 s into the walk-through and 1000 s is the end of the run.
  const DemoRun r = run_demo({"content/demos/door_walkthrough.json",
                              "content/demos/door_walkthrough.input.json", 9, "4.6,1000"});
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.dumps.size(), 2u);
  const json& walking = r.at(0);
  const json& end = r.end();

  // Halfway through the doorway: carried by the animation, the stick, the orbit and the
  // movement components off, the door open.
  const json& mid = dump_object(walking, "mother").at("position");
  EXPECT_GT(mid[2].get<float>(), 4.2f) << walking.at("time");
  EXPECT_LT(mid[2].get<float>(), 5.8f);
  EXPECT_FALSE(stick_and_movement_on(walking));
  EXPECT_TRUE(component(walking, "mother", "AnimationController")
                  .at("fields")
                  .at("applyRootMotion")
                  .get<bool>());
  EXPECT_EQ(component(walking, "mainCam", "RPGCamera").at("fields").at("xSpeed").get<float>(),
            0.0f);
  EXPECT_TRUE(component(walking, "leaf", "AnimationController")
                  .at("state")
                  .at("bools")
                  .at("Oopen")
                  .get<bool>());
  EXPECT_FALSE(dump_object(walking, "doorBtn").at("active_self").get<bool>());

  // At the end: inside the house beyond the inside volume, the door closed again, the
  // controls back on, the hall lamp on and the garden lamp off.
  const json& at = dump_object(end, "mother").at("position");
  EXPECT_GT(at[2].get<float>(), 6.8f) << "on the far side of the front wall (z = 5)";
  EXPECT_NEAR(at[0].get<float>(), 0.0f, 0.05f);
  const json& leaf = component(end, "leaf", "AnimationController").at("state");
  EXPECT_FALSE(leaf.at("bools").at("Oopen").get<bool>());
  for (const json& weight : leaf.at("poses")) EXPECT_NEAR(weight.get<float>(), 0.0f, 1e-3f) << leaf;
  EXPECT_TRUE(stick_and_movement_on(end));
  EXPECT_FALSE(component(end, "mother", "AnimationController")
                   .at("fields")
                   .at("applyRootMotion")
                   .get<bool>());
  EXPECT_EQ(component(end, "mainCam", "RPGCamera").at("fields").at("xSpeed").get<float>(), 120.0f);
  EXPECT_TRUE(component(end, "doorOutside", "BoxCollider").at("enabled").get<bool>());
  EXPECT_FALSE(dump_object(end, "doorBtn").at("active_self").get<bool>());
  EXPECT_TRUE(dump_object(end, "hallLamp").at("active_self").get<bool>());
  EXPECT_FALSE(dump_object(end, "gardenLamp").at("active_self").get<bool>());
  EXPECT_EQ(faults_in(end), std::vector<std::string>{});
}

}  // namespace
}  // namespace hollyfen
