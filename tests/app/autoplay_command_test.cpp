// `hollyfen autoplay`: the bot wins a level a player can win, reports a level it cannot, and
// refuses bad options.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/gl_window.h"
#include "support/app_run.h"

namespace hollyfen {
namespace {

using testing::fresh_data_dir;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::run_hollyfen;
using testing::source_dir;

const std::string kDemo = (source_dir() / "content" / "demos" / "level_core.json").string();

TEST(AutoplayCommand, WinsTheLevelCoreDemoUsingOnlyClicksAndTheStick) {
  const auto r = run_hollyfen("autoplay --scene " + kDemo + " --levels 0 --speed max");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("level 0: won,"));
}

TEST(AutoplayCommand, ThroughTheWindowTheBotWinsWithMouseClicks) {
  if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
  HOLLYFEN_SYSTEM_LIBS_LEAK_CHECK_OFF();
  const auto r = run_hollyfen("autoplay --window --scene " + kDemo + " --levels 0 --speed max");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("level 0: won,"));
}

TEST(AutoplayCommand, AButtonAPlayerCouldNotPressFailsTheRunAndIsNamed) {
  // The demo with one more button on its play interface, half beyond the right edge.
  std::ifstream in(kDemo);
  nlohmann::json scene;
  in >> scene;
  scene["objects"].push_back({{"id", "halfOut"},
                              {"name", "HalfOut"},
                              {"parent", "@hud"},
                              {"components", nlohmann::json::array({{{"type", "RectLayout"},
                                                                     {"anchorMin", {1, 0.5}},
                                                                     {"anchorMax", {1, 0.5}},
                                                                     {"anchoredPosition", {0, 0}},
                                                                     {"sizeDelta", {200, 100}}},
                                                                    {{"type", "Image"}},
                                                                    {{"type", "Button"}}})}});
  const auto dir = fresh_data_dir("autoplay_layout");
  const auto file = dir / "half_out.json";
  std::ofstream(file) << scene.dump();
  const auto r = run_hollyfen("autoplay --content " + (source_dir() / "content").string() +
                              " --scene " + file.string() + " --levels 0 --speed max");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("level 0: won,")) << "the level itself is won";
  EXPECT_THAT(r.out, HasSubstr("at 16:9: halfOut lies off screen"));
}

TEST(AutoplayCommand, ALevelWithNothingToReachIsReportedStuckWithWhatTheBotSaw) {
  // The same demo without its first step: nothing opens the talk, so nothing ends the level.
  std::ifstream in(kDemo);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string step = "\"id\": \"meetDad\"";
  const size_t at = text.find(step);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, step.size(), "\"id\": \"meetDad\", \"active\": false");
  const auto dir = fresh_data_dir("autoplay_stuck");
  const auto file = dir / "stuck.json";
  std::ofstream(file) << text;
  const auto r = run_hollyfen("autoplay --content " + (source_dir() / "content").string() +
                              " --scene " + file.string() + " --levels 0 --speed max --limit 20");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("level 0: stuck"));
  EXPECT_THAT(r.out, HasSubstr("last saw: scene stuck"));
  EXPECT_THAT(r.out, HasSubstr("pauseBtn"));  // the play interface was up: the level was on
  std::filesystem::remove_all(dir);
}

// The demo with "Say hello to Dad" on its first step's line; the finish line that comes up after
// the talk says `finish_says` (empty: nothing, so the line still asks for the hello).
struct StaleLineCase {
  const char* finish_says;
  bool fault;
};

TEST(AutoplayCommand, ALineStillGivingAnEndedStepsInstructionFailsTheRun) {
  for (const StaleLineCase& c :
       {StaleLineCase{"", true}, StaleLineCase{"Fetch the post from the garden gate", false}}) {
    SCOPED_TRACE(c.finish_says);
    std::ifstream in(kDemo);
    nlohmann::json scene;
    in >> scene;
    for (nlohmann::json& o : scene["objects"]) {
      if (o.value("id", "") == "meetDad") o["components"][0]["statement"] = "Say hello to Dad";
      if (o.value("id", "") == "finish" && *c.finish_says) {
        o["components"][0]["statement"] = c.finish_says;
      }
    }
    const auto dir = fresh_data_dir("autoplay_stale_line");
    const auto file = dir / "stale.json";
    std::ofstream(file) << scene.dump();
    const auto r = run_hollyfen("autoplay --content " + (source_dir() / "content").string() +
                                " --scene " + file.string() + " --levels 0 --speed max");
    EXPECT_THAT(r.out, HasSubstr("level 0: won,")) << "the level itself is won";
    const std::string fault =
        "info line: level 0: the information line still says \"Say hello to Dad\" after its step "
        "has ended (the map points at FinishLine)";
    if (c.fault) {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_THAT(r.out, HasSubstr(fault));
    } else {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, Not(HasSubstr("still says")));
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(AutoplayCommand, AtTheClothesShopTheBotBuysWhatItCanAffordWithTheCoinsOfEarlierLevels) {
  // Starting at level 10 credits the 20 coins of each level before it: 200. The dearest shirt
  // (250) is refused, the blue one (100) bought, and the win pays 20.
  const auto dir = fresh_data_dir("autoplay_shop");
  const std::string data = " --data-dir " + dir.string();
  const auto r = run_hollyfen(data + " autoplay --levels 10 --speed max --limit 200");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("level 10: won,"));
  const auto prefs = run_hollyfen(data + " prefs list");
  EXPECT_THAT(prefs.out, HasSubstr("MotherShirt\tint\t1\n"));
  EXPECT_THAT(prefs.out, HasSubstr("MotherShirtOwned1\tint\t1\n"));
  EXPECT_THAT(prefs.out, Not(HasSubstr("MotherShirtOwned2")));
  EXPECT_THAT(prefs.out, HasSubstr("TotalCoins\tint\t120\n"));
  std::filesystem::remove_all(dir);
}

TEST(AutoplayCommand, BadOptionsExitTwo) {
  for (const char* levels : {"5-2", "0-40", "x", "-1"}) {
    const auto r = run_hollyfen(std::string("autoplay --levels=") + levels);
    EXPECT_EQ(r.status, 2) << levels << ": " << r.out;
  }
  EXPECT_EQ(run_hollyfen("autoplay --speed fast").status, 2);
}

}  // namespace
}  // namespace hollyfen
