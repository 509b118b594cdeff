/*
 * Checks which day's reward is offered, what it pays and when it falls due again, by loading a
 * small scene on chosen dates. A Visit sets the device date, loads the scene and runs one frame,
 * in that order, because DailyReward decides what to offer when it starts. What carries over
 * between visits lives in the World's preferences, so Visits on one World play out as successive
 * days, while a new World starts with nothing collected.
 */
#include "game/frontend/daily_reward.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::World;

// The reward panel (inactive) with `days` day buttons, each with a disabled animator.
json reward_scene(int days) {
  // Ids count from 0 and names from 1, so index 0 is "day0" but "Day1". The "@" references go into
  // dayRewardButton in the same order, which keeps the button index equal to the number in the id.
  json buttons = json::array();
  json children = json::array();
  for (int i = 0; i < days; ++i) {
    const std::string id = "day" + std::to_string(i);
    buttons.push_back("@" + id);
    children.push_back(
        {{"id", id},
         {"name", "Day" + std::to_string(i + 1)},
         {"components", json::array({{{"type", "Image"}},
                                     {{"type", "Button"}},
                                     {{"type", "AnimationController"}, {"enabled", false}}})}});
  }
  return {
      {"objects",
       json::array({{{"id", "canvas"},
                     {"name", "Canvas"},
                     {"components", json::array({{{"type", "Canvas"}}})},
                     {"children", json::array({{{"id", "panel"},
                                                {"name", "Rewards"},
                                                {"active", false},
                                                {"components", json::array({{{"type", "Image"}}})},
                                                {"children", children}}})}},
                    {{"id", "daily"},
                     {"name", "Daily"},
                     {"components", json::array({{{"type", "DailyReward"},
                                                  {"RewardsPanel", "@panel"},
                                                  {"dayRewardButton", buttons}}})}}})}};
}

// One visit of the menu on a date: the scene loads, its first frame runs.
struct Visit {
  World& w;
  Visit(World& world, int year, int month, int day) : w(world) {
    EXPECT_TRUE(w.runtime().device().set_date(year, month, day));
    EXPECT_TRUE(w.load(reward_scene(7).dump())) << w.error_text();
    w.step();
  }
  bool panel_shown() { return w.by_id("panel")->active_self(); }
  bool interactable(int i) { return w.component<Button>("day" + std::to_string(i))->interactable; }
  bool animates(int i) {
    return w.component<AnimationController>("day" + std::to_string(i))->enabled();
  }
  // Goes through the Ui service instead of calling the component, so a button that is not
  // interactable refuses the press and this returns false.
  bool collect(int i) {
    return w.runtime().service<Ui>().click(*w.by_id("day" + std::to_string(i)));
  }
};

TEST(DailyReward, FirstRunOffersTheFirstDayAndCollectingPaysAndClosesThePanel) {
  World w;
  w.prefs().set_int("TotalCoins", 40);
  Visit v(w, 2026, 3, 10);  // day 69
  // 31 + 28 + 10 makes March 10 day 69. An empty store gets today's number, not tomorrow's, which
  // makes the reward due in this same visit.
  EXPECT_EQ(w.prefs().get_int("NextDay"), 69) << "a reward at once on the very first visit";
  ASSERT_TRUE(v.panel_shown());
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(v.interactable(i), i == 0) << "button " << i;
    EXPECT_EQ(v.animates(i), i == 0) << "button " << i;
  }
  EXPECT_FALSE(v.collect(1)) << "only today's button can be pressed";
  ASSERT_TRUE(v.collect(0));
  EXPECT_EQ(w.prefs().get_int("TotalCoins"), 140);
  EXPECT_FALSE(v.panel_shown());
  EXPECT_EQ(w.prefs().get_int("NextDay"), 70);
  EXPECT_EQ(w.prefs().get_int("CollectedDay"), 1);
}

TEST(DailyReward, OncePerDayThenTheNextButtonInOrderAlsoAfterSkippedDays) {
  World w;
  {
    Visit v(w, 2026, 3, 10);
    ASSERT_TRUE(v.collect(0));
  }
  {
    Visit v(w, 2026, 3, 10);
    EXPECT_FALSE(v.panel_shown()) << "collected today";
    EXPECT_FALSE(w.component<DailyReward>("daily")->ShowReward());
  }
  {
    // March 15 is day 74, past the stored 70. The gap neither resets the order nor skips a button:
    // one day has been collected, so index 1 is next.
    Visit v(w, 2026, 3, 15);  // five days later
    ASSERT_TRUE(v.panel_shown());
    EXPECT_TRUE(v.interactable(1));
    ASSERT_TRUE(v.collect(1));
  }
  EXPECT_EQ(w.prefs().get_int("TotalCoins"), 100 + 200);
  EXPECT_EQ(w.prefs().get_int("NextDay"), 75);
}

TEST(DailyReward, TheSevenDaysPayRisingAmountsAndTheCycleStartsAgain) {
  World w;
  // Two visits more than a full cycle: the first seven add up to 3500, then the eighth and ninth
  // pay 100 and 200 again, from buttons 7 % 7 = 0 and 8 % 7 = 1.
  const int paid[] = {100, 200, 300, 500, 600, 800, 1000, 100, 200};
  int total = 0;
  for (int day = 0; day < 9; ++day) {
    Visit v(w, 2026, 5, 1 + day);
    ASSERT_TRUE(v.panel_shown()) << "day " << day;
    ASSERT_TRUE(v.collect(day % 7)) << "day " << day;
    total += paid[day];
    EXPECT_EQ(w.prefs().get_int("TotalCoins"), total) << "day " << day;
    if (day == 6) {
      EXPECT_EQ(w.prefs().get_int("CollectedDay"), 7) << "reset at the next visit";
    }
  }
  // Valid indices are 0 to 6; just outside that range the amount is 0.
  for (int i : {-1, 7, 8}) EXPECT_EQ(DailyReward::reward_for(i), 0) << "index " << i;
}

// "NextDay" holds the collection day + 1, a day of the year without a year.
TEST(DailyReward, TheRewardComesBackAfterTheTurnOfTheYear) {
  struct Case {
    const char* what;
    int collected[3];
    int visit[3];
    bool due;
  };
  // Day numbers alone would refuse several of these. December 31, 2025 is day 365 and stores 366,
  // far above January 1 as day 1. March 1, 2024 stores 62, while March 2, 2025 is day 61 again,
  // although a year has passed.
  const Case cases[] = {
      {"same day", {2026, 6, 1}, {2026, 6, 1}, false},
      {"next day", {2026, 6, 1}, {2026, 6, 2}, true},
      {"Dec 31 of a common year, then New Year", {2025, 12, 31}, {2026, 1, 1}, true},
      {"Dec 31 of a leap year, then New Year", {2024, 12, 31}, {2025, 1, 1}, true},
      {"late in the year, then early next year", {2025, 12, 26}, {2026, 1, 3}, true},
      {"Dec 30 of a leap year, then Dec 31", {2024, 12, 30}, {2024, 12, 31}, true},
      {"the same day of the year, one year on", {2025, 6, 1}, {2026, 6, 1}, true},
      {"Mar 1 of a leap year, then Mar 2 next year (both day 61)",
       {2024, 3, 1},
       {2025, 3, 2},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    {
      Visit v(w, c.collected[0], c.collected[1], c.collected[2]);
      ASSERT_TRUE(v.collect(0));
    }
    Visit v(w, c.visit[0], c.visit[1], c.visit[2]);
    EXPECT_EQ(v.panel_shown(), c.due);
    if (c.due) {
      EXPECT_TRUE(v.interactable(1));
      ASSERT_TRUE(v.collect(1));
      EXPECT_EQ(w.prefs().get_int("TotalCoins"), 300);
    }
  }
}

TEST(DailyReward, AStoreFromBeforeTheWholeDateFallsBackToTheDayOfTheYear) {
  World w;
  w.prefs().set_int("NextDay", 153);  // collected on day 152 (June 1st 2026), no date kept
  w.prefs().set_int("CollectedDay", 1);
  {
    Visit v(w, 2026, 6, 1);
    EXPECT_FALSE(v.panel_shown());
  }
  // June 2 is day 153 and equals the stored NextDay, so the reward is due. Collecting also writes
  // the whole date as year * 10000 + month * 100 + day.
  Visit v(w, 2026, 6, 2);
  ASSERT_TRUE(v.panel_shown());
  ASSERT_TRUE(v.collect(1));
  EXPECT_EQ(w.prefs().get_int("CollectedDate"), 20260602);
  EXPECT_EQ(w.prefs().get_int("NextDay"), 154);
}

TEST(DailyReward, APanelWithoutDayButtonsIsAFaultAndLintWantsSeven) {
  World w;
  // The scene loads even without buttons; the fault comes in the first frame, when start indexes
  // the empty list.
  ASSERT_TRUE(w.load(reward_scene(0).dump())) << w.error_text();
  w.step();
  EXPECT_TRUE(w.log().contains("fault in DailyReward.start at /Daily: IndexOutOfRange"));

  const auto problems = w.lint(reward_scene(6).dump());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("seven day buttons"), std::string::npos);
  EXPECT_TRUE(w.lint(reward_scene(7).dump()).empty());
}

}  // namespace
}  // namespace hollyfen
