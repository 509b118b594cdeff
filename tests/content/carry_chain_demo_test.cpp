// The carry-chain demo played headless by its script: the cup carried with the pick button,
// the tray taken into both hands, walked to the dining table and put down.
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

// Plays the carry-chain demo once for the whole suite and lets each test read the dumps of that
// single run. The fixture stores the run in a static member, and SetUp checks its exit status and
// dump count before a test body starts. The tests then look objects up by id, some in the dump
// taken mid-carry and the others in the end dump. A finished step has disappeared from the dump,
// while a hidden prop is still there but inactive, so the two cases have separate helpers.
bool active(const json& dump, const std::string& id) {
  return dump_object(dump, id).at("active_self").get<bool>();
}
bool gone(const json& dump, const std::string& id) { return dump_object(dump, id).is_null(); }

class CarryChainDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = run_demo(
        {"content/demos/carry_chain.json", "content/demos/carry_chain.input.json", 14, "10,1000"});
  }
  // A fatal failure here keeps the test body from running, so the accessors below can count on
  // both dumps being there.
  void SetUp() override {
    ASSERT_EQ(run_.status, 0) << run_.out;
    ASSERT_EQ(run_.dumps.size(), 2u) << run_.out;
  }
  static const json& carrying() { return run_.at(0); }
  static const json& end() { return run_.end(); }

  static inline DemoRun run_;
};

TEST_F(CarryChainDemo, EveryStepOfTheChainRunsToItsEndWithoutAFault) {
  for (const char* step : {"pickCup", "takeTray", "serveTray"})
    EXPECT_TRUE(gone(end(), step)) << step;
  EXPECT_TRUE(active(end(), "breakfastServed"));
  EXPECT_EQ(faults_in(end()), std::vector<std::string>{});
}

TEST_F(CarryChainDemo, TheItemsEndUpInTheirPlacesAndTheCarriedCopiesAreHiddenAtTheirStart) {
  EXPECT_TRUE(active(end(), "cupOnTable"));
  EXPECT_FALSE(active(end(), "cup"));
  // The hidden cup still has a position in the dump, so its return to the start can be checked
  // although it is inactive.
  const json& cup = dump_object(end(), "cup").at("position");
  EXPECT_NEAR(cup[0].get<double>(), 1.4, 1e-4);
  EXPECT_NEAR(cup[1].get<double>(), 1.0, 1e-4);
  EXPECT_NEAR(cup[2].get<double>(), 1.2, 1e-4);
  EXPECT_TRUE(active(end(), "trayOnTable"));
  EXPECT_FALSE(active(end(), "trayHeld"));
  EXPECT_FALSE(active(end(), "tray"));
}

TEST_F(CarryChainDemo, TheTrayPoseLastsFromTheTrayCarryToTheTable) {
  const json& held =
      dump_component(dump_object(carrying(), "mother"), "AnimationController").at("state");
  EXPECT_EQ(held.at("state"), "CarryTray");
  EXPECT_TRUE(held.at("bools").at("tray").get<bool>());
  EXPECT_TRUE(active(carrying(), "serveTray")) << "on her way to the table";
  const json& after =
      dump_component(dump_object(end(), "mother"), "AnimationController").at("state");
  EXPECT_FALSE(after.at("bools").at("tray").get<bool>());
}

TEST_F(CarryChainDemo, OnlyTheTrayCarryIgnoresTheSoundSettingOfAFreshStore) {
  int rattles = 0;
  int clinks = 0;
  // Each comparison adds 0 or 1, so a rattle played twice would fail the check for exactly one.
  for (const json& s : end().at("sounds")) {
    rattles += s.at("clip") == "tray_rattle";
    clinks += s.at("clip") == "cup_clink";
  }
  EXPECT_EQ(rattles, 1);
  EXPECT_EQ(clinks, 0) << "the cup's task sound waits for \"SoundOnPref\"";
}

}  // namespace
}  // namespace hollyfen
