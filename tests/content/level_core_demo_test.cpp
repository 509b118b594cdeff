// The level-core demo played headless by its script: instruction OK, walk to Dad, the talk,
// the finish line, the success panel's next button.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/app_run.h"

namespace hollyfen {
namespace {

using testing::fresh_data_dir;
using testing::run_hollyfen;
using testing::source_dir;

TEST(LevelCoreDemo, ScriptPlaysLevelZeroToAWin) {
  const auto dir = fresh_data_dir("level_core_demo");
  const auto demo = source_dir() / "content" / "demos";
  const auto dump = dir / "dump.json";
  const auto r = run_hollyfen("run --scene " + (demo / "level_core.json").string() + " --input " +
                              (demo / "level_core.input.json").string() +
                              " --seconds 16 --dump-at 1000 --dump " + dump.string());
  ASSERT_EQ(r.status, 0) << r.out;
  nlohmann::json out;
  std::ifstream(dump) >> out;
  const nlohmann::json& last = out.at("dumps").back();
  const nlohmann::json& prefs = last.at("prefs");
  EXPECT_EQ(prefs.value("TotalCoins", -1), 20) << prefs.dump();
  EXPECT_EQ(prefs.value("SavedLevel", -1), 1);
  EXPECT_EQ(prefs.value("Level", -1), 1);
  bool faults = false;
  for (const auto& line : last.at("log")) {
    if (line.get<std::string>().find("fault in") != std::string::npos) faults = true;
  }
  EXPECT_FALSE(faults) << last.at("log").dump(1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hollyfen
