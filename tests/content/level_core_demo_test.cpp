// The level-core demo played headless by its script: instruction OK, walk to Dad, the talk,
// the finish line, the success panel's next button.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/demo_run.h"

namespace hollyfen {
namespace {

using testing::DemoRun;
using testing::faults_in;
using testing::run_demo;

TEST(LevelCoreDemo, ScriptPlaysLevelZeroToAWin) {
  const DemoRun r = run_demo(
      {"content/demos/level_core.json", "content/demos/level_core.input.json", 16, "1000"});
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.dumps.size(), 1u) << r.out;
  const nlohmann::json& prefs = r.end().at("prefs");
  EXPECT_EQ(prefs.value("TotalCoins", -1), 20) << prefs.dump();
  EXPECT_EQ(prefs.value("SavedLevel", -1), 1);
  EXPECT_EQ(prefs.value("Level", -1), 1);
  EXPECT_EQ(faults_in(r.end()), std::vector<std::string>{});
}

}  // namespace
}  // namespace hollyfen
