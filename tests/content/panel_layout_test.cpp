// Every panel of the shipped scenes, opened as a player opens it, with the ads that come with
// it on screen: nothing pressable lies under an ad, partly under another element or off
// screen, on a 16:9 and on a 4:3 screen.
#include <string>

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/minimap/minimap.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen {
namespace {

struct Played {
  testing::World w{options()};
  Ui& ui = w.runtime().service<Ui>();

  static RuntimeOptions options() {
    RuntimeOptions o = testing::World::quiet();
    o.content_dir = testing::source_dir() / "content";
    return o;
  }

  explicit Played(bool reward_collected = true) {
    // Collected today: no daily reward over the menu.
    if (reward_collected) w.prefs().set_int("NextDay", w.runtime().device().day_of_year() + 1);
    w.prefs().set_int("FirstAtMenu", 1);
    w.runtime().scenes().load("MainMenu");
    w.run_for(3.0);  // the top banner has loaded
  }

  void press(const char* id) {
    SceneObject* o = w.by_id(id);
    ASSERT_NE(o, nullptr) << id;
    ASSERT_TRUE(ui.click(*o)) << id << " could not be pressed";
  }

  // The banners on screen now, e.g. "smart banner at top".
  std::string banners() {
    std::string out;
    for (const ScreenOverlay& o : ui.overlays(1920, 1080)) out += o.name + "; ";
    return out;
  }

  void expect_clear(const std::string& state) {
    for (auto [w_, h_] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
      for (const LayoutProblem& p : layout_problems(ui, w_, h_)) {
        ADD_FAILURE() << state << " at " << w_ << "x" << h_ << ": " << p.element << " " << p.what;
      }
    }
  }

  // Through the loading scene, which hands the top banner back when it ends.
  void to_gameplay(int level) {
    w.prefs().set_int("Level", level);
    if (w.runtime().scenes().active_scene_name() != "Loading") w.runtime().scenes().load("Loading");
    w.step();
    for (int i = 0; i < 1200 && w.runtime().scenes().active_scene_name() != "Gameplay"; ++i)
      w.step();
    ASSERT_EQ(w.runtime().scenes().active_scene_name(), "Gameplay");
    w.run_for(3.0);
  }

  // Into the level with its instruction answered, a second into play.
  void to_play(int level) {
    to_gameplay(level);
    press("okBtn");
    w.run_for(1.0);
  }

  GameManager& gm() { return *w.runtime().scene().find<GameManager>(); }

  void press_back() {
    Input& in = w.runtime().service<Input>();
    in.press_key(Key::escape);
    w.step();
    in.release_key(Key::escape);
    w.step();
  }
};

TEST(PanelLayout, MainMenuWithItsSettingsAndExitPanelsKeepsClearOfTheBanners) {
  Played p;
  p.expect_clear("main menu");
  p.press("settingsButton");
  p.w.run_for(6.0);  // the interstitial has closed; the large banner shows
  EXPECT_EQ(p.banners(), "medium_rectangle banner at bottom_left; ");
  p.expect_clear("settings");
  p.press("settingsClose");
  p.press("exitButton");
  p.w.run_for(1.0);
  EXPECT_EQ(p.banners(), "medium_rectangle banner at bottom_left; ");
  p.expect_clear("exit dialog");
  p.press("exitNo");
  p.w.run_for(0.5);
  EXPECT_EQ(p.banners(), "smart banner at top; ");
}

TEST(PanelLayout, GameplayPanelsAndThePlayInterfaceKeepClearOfTheBanners) {
  Played p;
  p.to_gameplay(10);
  p.expect_clear("instruction");
  p.press("okBtn");
  p.w.run_for(1.0);
  EXPECT_EQ(p.banners(), "smart banner at top; ");
  p.expect_clear("play interface");
  p.press("infoBtn");
  p.expect_clear("information");
  p.press("infoOk");
  p.press("settingsBtn");
  p.w.step();
  p.expect_clear("settings during play");
  p.press("infoOk");
  p.press("pauseBtn");
  p.w.run_for(6.0);
  EXPECT_EQ(p.banners(), "medium_rectangle banner at bottom_left; ");
  p.expect_clear("pause");
  p.press("pauseResume");
  p.w.run_for(0.5);
  p.gm().LevelComplete();
  p.w.step();
  p.expect_clear("rating prompt");
  p.press("rateStar5");
  p.press("rateSubmit");
  p.expect_clear("rating thanks");
  p.press("rateDone");
  p.w.run_for(8.0);
  EXPECT_EQ(p.banners(), "medium_rectangle banner at top_left; ");
  EXPECT_GT(Ui::drawn_alpha(*p.w.by_id("popupShade")), 0.0f)
      << "the game is dimmed behind the panel";
  p.expect_clear("success");
  EXPECT_EQ(p.w.prefs().get_int("Rated"), 1);
  p.press("winNext");
  EXPECT_EQ(p.w.prefs().get_int("Level"), 11);
  EXPECT_GE(p.w.prefs().get_int("SavedLevel"), 11);
}

// The settings button during play opens the music and sound sheet under the level's
// instruction ("Today" stood over an empty space); with it and the ads that come with it
// standing, nothing the player needs is covered, in levels of every kind.
TEST(PanelLayout, TheSettingsSheetDuringPlayKeepsClearOfTheBannersAndThePlayInterface) {
  Played p;
  for (int level : {1, 5, 9, 20, 30}) {
    SCOPED_TRACE("level " + std::to_string(level));
    p.to_play(level);
    p.press("settingsBtn");
    const std::string& today = p.gm().PlayerPosition->level_Statement;
    EXPECT_FALSE(today.empty());
    EXPECT_EQ(p.w.by_id("infoText")->get_component<Text>()->text, today);
    p.w.run_for(6.0);  // whatever ad comes with the sheet has come
    p.expect_clear("settings during play, banners " + p.banners());
    p.press("infoOk");
    p.w.run_for(1.0);
    p.expect_clear("back to play");
  }
}

TEST(PanelLayout, LaterAtTheRatingPromptLeadsToTheSuccessPanelAndHomeSavesTheProgress) {
  Played p;
  p.to_play(10);
  p.gm().LevelComplete();
  p.w.step();
  p.press("rateLater");
  p.w.run_for(8.0);
  EXPECT_FALSE(p.w.by_id("rate")->active_self()) << "the prompt is gone";
  EXPECT_TRUE(p.w.by_id("win")->active_self());
  EXPECT_NE(p.w.prefs().get_int("Rated"), 1) << "later stores nothing";
  p.expect_clear("success after later");
  p.press("winHome");
  EXPECT_EQ(p.w.prefs().get_int("Level"), 11);
}

TEST(PanelLayout, TheCoinsOfAWatchedVideoOnTheSuccessPanelAreAcknowledgedAndPlayGoesOn) {
  Played p;
  p.to_play(1);
  p.gm().LevelComplete();
  p.w.run_for(8.0);
  const int coins = p.w.prefs().get_int("TotalCoins");
  p.press("winCoins");
  p.w.run_for(20.0);  // the rewarded video plays to its end
  ASSERT_TRUE(p.w.by_id("coinsGiven")->active_in_hierarchy());
  EXPECT_EQ(p.w.prefs().get_int("TotalCoins"), coins + 50);
  p.expect_clear("coins granted");
  p.press("coinsGivenOk");
  EXPECT_FALSE(p.w.by_id("coinsGiven")->active_self());
  p.expect_clear("success after the video");
  p.press("winNext");
  EXPECT_EQ(p.w.prefs().get_int("Level"), 2);
}

TEST(PanelLayout, TheClosingPanelOfTheLastLevelShowsItsTextClearOfItsHomeButton) {
  Played p;
  p.to_play(39);
  p.gm().LevelComplete();
  p.w.run_for(8.0);
  ASSERT_TRUE(p.w.by_id("winEnd")->active_in_hierarchy());
  ASSERT_TRUE(p.w.by_id("winEndText")->active_in_hierarchy()) << "its text comes a second later";
  p.expect_clear("closing panel");
  p.press("winEndHome");
  EXPECT_EQ(p.w.prefs().get_int("Level"), 40);
}

TEST(MenuAndPlay, TheBackKeyPausesALevelAndResumesIt) {
  Played p;
  p.to_gameplay(10);
  p.press_back();
  EXPECT_FALSE(p.w.by_id("pause")->active_self()) << "not while the instruction is up";
  p.press("okBtn");
  p.w.run_for(1.0);
  p.press_back();
  EXPECT_TRUE(p.w.by_id("pause")->active_self());
  EXPECT_EQ(p.w.time().time_scale(), 0.0f);
  p.w.run_for(6.0);
  p.press_back();
  EXPECT_FALSE(p.w.by_id("pause")->active_self());
  EXPECT_EQ(p.w.time().time_scale(), 1.0f);
}

TEST(MenuAndPlay, TheMenusCoinCounterShowsTheDailyRewardOnceCollected) {
  Played p(false);
  p.w.prefs().set_int("TotalCoins", 30);
  ASSERT_TRUE(p.w.by_id("rewardOverlay")->active_self()) << "the first reward is due";
  p.w.run_for(1.0);
  p.press("day1");
  p.w.step();
  EXPECT_EQ(p.w.prefs().get_int("TotalCoins"), 130);
  EXPECT_EQ(p.w.by_id("coinsText")->get_component<Text>()->text, "130");
}

// Level 0 opens with its tutorial: three steps, each pointing at its own control alone, then
// the instruction; once play starts the tutorial's texts, rings and tint are gone, the minimap
// follows the mother, and a restart brings the same again.
TEST(MenuAndPlay, LevelZerosTutorialGivesWayToPlayAndTheMinimapFollowsTheMother) {
  Played p;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first time" : "after Restart");
    p.to_gameplay(0);
    const char* pointers[] = {"l0_tutStickStep", "l0_tutLookStep", "l0_tutMapStep"};
    const char* dots[] = {"l0_tutDotOn1", "l0_tutDotOn2", "l0_tutDotOn3"};
    for (int step = 0; step < 3; ++step) {
      p.w.run_for(4.0);  // each step shows its OK button 3.5 s after it begins
      // Only this step's ring (or tint) and pointer are up; the dots count the steps so far.
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.w.by_id(pointers[k])->active_in_hierarchy(), k == step)
            << step << ": " << pointers[k];
        EXPECT_EQ(p.w.by_id(dots[k])->active_in_hierarchy(), k <= step) << step << ": " << dots[k];
      }
      p.press("l0_tutOk");
    }
    p.w.run_for(3.0);
    EXPECT_TRUE(p.w.by_id("l0_tutorialPanel")->active_self()) << "still shown with the instruction";
    p.press("okBtn");
    p.w.run_for(1.0);
    EXPECT_FALSE(p.w.by_id("l0_tutorialPanel")->active_self());
    const Minimap* map = p.w.by_id("map")->get_component<Minimap>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->shown());
    EXPECT_EQ(map->followed.try_get(), &p.w.by_id("mother")->transform());
    p.expect_clear("level 0 at play");
    if (round == 0) {
      p.press("pauseBtn");
      p.w.run_for(6.0);
      p.press("pauseRestart");
      p.w.step();
    }
  }
}

}  // namespace
}  // namespace hollyfen
