// The carry-chain demo played headless by its script: the cup carried with the pick button,
// the tray taken into both hands, walked to the dining table and put down.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/app_run.h"
#include "support/dump_reader.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::dump_component;
using testing::dump_object;
using testing::fresh_data_dir;
using testing::run_hollyfen;
using testing::source_dir;

bool active(const json& dump, const std::string& id) { return dump_object(dump, id).at("active_self").get<bool>(); }
bool gone(const json& dump, const std::string& id) { return dump_object(dump, id).is_null(); }

class CarryChainDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto dir = fresh_data_dir("carry_chain_demo");
    const auto demos = source_dir() / "content" / "demos";
    const auto out = dir / "dump.json";
    const auto r = run_hollyfen("run --content " + (source_dir() / "content").string() + " --scene " +
                                (demos / "carry_chain.json").string() + " --input " +
                                (demos / "carry_chain.input.json").string() +
                                " --seconds 14 --dump-at 10,1000 --dump " + out.string());
    status_ = r.status;
    output_ = r.out;
    std::ifstream(out) >> dumps_;
    std::filesystem::remove_all(dir);
  }
  void SetUp() override { ASSERT_EQ(status_, 0) << output_; }
  static const json& carrying() { return dumps_.at("dumps").at(0); }
  static const json& end() { return dumps_.at("dumps").back(); }

  static inline int status_ = -1;
  static inline std::string output_;
  static inline json dumps_;
};

TEST_F(CarryChainDemo, EveryStepOfTheChainRunsToItsEndWithoutAFault) {
  for (const char* step : {"pickCup", "takeTray", "serveTray"}) EXPECT_TRUE(gone(end(), step)) << step;
  EXPECT_TRUE(active(end(), "breakfastServed"));
  for (const auto& line : end().at("log")) {
    EXPECT_EQ(line.get<std::string>().find("fault in"), std::string::npos) << line;
  }
}

TEST_F(CarryChainDemo, TheItemsEndUpInTheirPlacesAndTheCarriedCopiesAreHiddenAtTheirStart) {
  EXPECT_TRUE(active(end(), "cupOnTable"));
  EXPECT_FALSE(active(end(), "cup"));
  const json& cup = dump_object(end(), "cup").at("position");
  EXPECT_NEAR(cup[0].get<double>(), 1.4, 1e-4);
  EXPECT_NEAR(cup[1].get<double>(), 1.0, 1e-4);
  EXPECT_NEAR(cup[2].get<double>(), 1.2, 1e-4);
  EXPECT_TRUE(active(end(), "trayOnTable"));
  EXPECT_FALSE(active(end(), "trayHeld"));
  EXPECT_FALSE(active(end(), "tray"));
}

TEST_F(CarryChainDemo, TheTrayPoseLastsFromTheTrayCarryToTheTable) {
  const json& held = dump_component(dump_object(carrying(), "mother"), "AnimationController").at("state");
  EXPECT_EQ(held.at("state"), "CarryTray");
  EXPECT_TRUE(held.at("bools").at("tray").get<bool>());
  EXPECT_TRUE(active(carrying(), "serveTray")) << "on her way to the table";
  const json& after = dump_component(dump_object(end(), "mother"), "AnimationController").at("state");
  EXPECT_FALSE(after.at("bools").at("tray").get<bool>());
}

TEST_F(CarryChainDemo, OnlyTheTrayCarryIgnoresTheSoundSettingOfAFreshStore) {
  int rattles = 0;
  int clinks = 0;
  for (const json& s : end().at("sounds")) {
    rattles += s.at("clip") == "tray_rattle";
    clinks += s.at("clip") == "cup_clink";
  }
  EXPECT_EQ(rattles, 1);
  EXPECT_EQ(clinks, 0) << "the cup's task sound waits for \"SoundOnPref\"";
}

}  // namespace
}  // namespace hollyfen
