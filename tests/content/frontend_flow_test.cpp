// The front end played headless from the first screen by its script: the opening bar, the
// daily reward, play, level 1 of the selection, the loading scene and the gameplay scene, and
// home again when the gameplay scene offers the home button the script presses.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/app_run.h"
#include "support/demo_run.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::DemoRun;
using testing::faults_in;
using testing::run_demo;
using testing::source_dir;

json read_json(const std::filesystem::path& file) {
  json j;
  std::ifstream(file) >> j;
  return j;
}

// Runs the flow for `seconds` and returns its dumps; the last one is the state at the end.
json run_flow(double seconds) {
  const DemoRun r = run_demo({"content/scenes/Splash.json",
                              "content/demos/frontend_flow.input.json", seconds, "9,11.5,100000"});
  EXPECT_EQ(r.status, 0) << r.out;
  return r.dumps;
}

size_t count_components(const json& dump, const std::string& type) {
  size_t n = 0;
  for (const auto& o : dump.at("objects")) {
    for (const auto& c : o.at("components")) n += c.at("type") == type ? 1 : 0;
  }
  return n;
}

void expect_no_faults(const json& dump) { EXPECT_EQ(faults_in(dump), std::vector<std::string>{}); }

TEST(FrontendFlow, FromTheOpeningScreenThroughTheLevelSelectionIntoTheGameplayScene) {
  const json dumps = run_flow(14.0);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0].at("scene"), "MainMenu") << "the opening bar has filled by 9 s";
  EXPECT_EQ(dumps[1].at("scene"), "LevelSelector");
  const json& prefs = dumps[1].at("prefs");
  EXPECT_EQ(prefs.value("TotalCoins", -1), 100) << "the first daily reward was collected";
  EXPECT_EQ(prefs.value("SoundOnPref", -1), 1) << "the first menu visit switched sound on";

  const json loading = read_json(source_dir() / "content" / "scenes" / "Loading.json");
  std::string gameplay;
  for (const auto& o : loading.at("objects")) {
    for (const auto& c : o.value("components", json::array())) {
      if (c.value("type", "") == "LoadingScript") gameplay = c.at("sceneToLoad");
    }
  }
  ASSERT_FALSE(gameplay.empty());
  const json& end = dumps[2];
  EXPECT_EQ(end.at("scene"), gameplay);
  EXPECT_EQ(end.at("prefs").value("Level", -1), 0) << "level 1 of the grid is level 0";
  bool loaded = false;
  for (const auto& line : end.at("log")) loaded = loaded || line == "loading is complete";
  EXPECT_TRUE(loaded) << "through the loading scene";
  for (const auto& dump : dumps) {
    EXPECT_EQ(count_components(dump, "MusicOn"), 1u) << "one music player across the loads";
    EXPECT_EQ(count_components(dump, "AdsManager"), 1u) << "one advertising manager";
  }
  expect_no_faults(end);
}

TEST(FrontendFlow, FromTheGameplaySceneBackThroughTheLevelSelectionToTheMainMenu) {
  const json dumps = run_flow(18.5);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[2].at("scene"), "MainMenu");
  expect_no_faults(dumps[2]);
}

}  // namespace
}  // namespace hollyfen
