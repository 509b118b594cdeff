/*
 * Checks that a rewarded video pays coins through the host that the WatchVideo's flags name, the
 * main menu or the GameManager, and that an early close or a missing host pays nothing. AdRun owns
 * a World and reads the ad SDK, the prefs and the scene objects out of it, and Menu adds the menu
 * scene. Most tests load a scene, run the World forward until an ad has loaded, press the button,
 * run past the video's length, then read popups, the TotalCoins pref and the SDK's event log. The
 * last test applies the component's lint rules without running any time.
 */
#include "game/ads/watch_video.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "game/core/game_manager.h"
#include "game/frontend/main_menu.h"
#include "platform/ads/ads.h"
#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"
#include "platform/device/device.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The unit names come back in the SDK's event log, so the tests that count
// "load_rewarded_interstitial unit/reward" depend on the spelling here. The object has no trailing
// comma; menu_scene adds it.
constexpr const char* kAdsObject = R"(
  { "id": "ads", "components": [
    { "type": "AdUnits", "GAME_BUNDLE": "com.quillmarsh.hollyfen", "REELNET_ADS_ID": "4411",
      "ADNET_BANNER": "unit/banner", "ADNET_BANNER_LOADING": "unit/banner",
      "ADNET_SUCCESSSBANNER": "unit/large", "ADNET_INTERSITIAL_LOW": "unit/low",
      "ADNET_INTERSITIAL_HIGH": "unit/high", "ADNET_REWARDEDINTERSITIAL": "unit/reward" },
    { "type": "AdsManager" } ] })";

// The main menu with its free-coins video. `flags` are the WatchVideo's fields.
std::string menu_scene(const std::string& flags) {
  // The flags are pasted straight after the type string, so a non-empty value must begin with a
  // comma. An empty one leaves both host flags unset.
  return std::string(R"({ "objects": [)") + kAdsObject + R"(,
  { "id": "menu", "components": [
    { "type": "AudioSource" },
    { "type": "MainMenu", "MainCanvas": "@main", "ExitCanvas": "@exit", "SettingCanvas": "@settings",
      "NotAvailPopup": "@noVideo", "CoinsGiven": "@given", "CoinsText": "@coins" },
    { "type": "WatchVideo")" +
         flags + R"( } ] },
  { "id": "main", "components": [ { "type": "Canvas" } ] },
  { "id": "exit", "active": false, "components": [ { "type": "Canvas" } ] },
  { "id": "settings", "active": false, "components": [ { "type": "Canvas" } ] },
  { "id": "noVideo", "active": false }, { "id": "given", "active": false },
  { "id": "coins", "components": [ { "type": "Text" } ] } ] })";
}

// The gameplay scene's host: GameManager is added in code with only the fields this uses.
constexpr const char* kGameplayScene = R"({ "objects": [
  { "id": "ads", "components": [
    { "type": "AdUnits", "GAME_BUNDLE": "com.quillmarsh.hollyfen", "REELNET_ADS_ID": "4411",
      "ADNET_BANNER": "unit/banner", "ADNET_BANNER_LOADING": "unit/banner",
      "ADNET_SUCCESSSBANNER": "unit/large", "ADNET_INTERSITIAL_LOW": "unit/low",
      "ADNET_INTERSITIAL_HIGH": "unit/high", "ADNET_REWARDEDINTERSITIAL": "unit/reward" },
    { "type": "AdsManager" } ] },
  { "id": "gm", "components": [ { "type": "AudioSource" }, { "type": "WatchVideo", "MainSceneCheck": true } ] },
  { "id": "noVideo", "active": false }, { "id": "given", "active": false },
  { "id": "coins", "components": [ { "type": "Text" } ] } ] })";

// The accessors look things up afresh on each call and dereference what they find, so a scene that
// holds the objects must be loaded first.
struct AdRun {
  AdSdk& sdk() { return w.runtime().service<Ads>().sdk(); }
  AdsManager& ads() { return *AdsManager::instance(w.runtime()); }
  bool shown(const char* id) { return w.by_id(id)->active_self(); }
  // Reads the stored pref, not a host's own field; the gameplay test checks the two separately.
  int coins() { return w.prefs().get_int("TotalCoins"); }
  std::string coins_text() { return w.component<Text>("coins")->text; }
  // Counts events that start with the prefix: rfind with position 0 can match only at the start. A
  // prefix without a unit name therefore counts loads for every unit.
  [[nodiscard]] size_t count_events(const std::string& prefix) {
    size_t n = 0;
    for (const auto& e : sdk().events()) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // Plays the rewarded video to its end (the SDK pays the reward then).
  void watch_to_the_end() { w.run_for(sdk().settings().fullscreen_duration + 0.05); }

  World w;
};

struct Menu : AdRun {
  // ASSERT_TRUE compiles only in a function that returns void, so this load can't move into a
  // constructor. Passing settle as false leaves the scene loaded but not run, which is enough for
  // lint.
  void open(const std::string& flags = R"(, "MainMenuCheck": true)", bool settle = true) {
    ASSERT_TRUE(w.load(menu_scene(flags))) << w.error_text();
    if (settle) w.run_for(1.0);  // the rewarded interstitial has loaded
  }
  MainMenu& menu() { return *w.component<MainMenu>("menu"); }
};

// GoogleTest builds a new fixture object for each test, so no prefs, ads or events carry over
// between them.
class WatchVideoMenu : public ::testing::Test, public Menu {};

TEST_F(WatchVideoMenu, BeforeAnyVideoHasLoadedTheNoVideoPopupShows) {
  // Must come before open, whose one-second settle would otherwise load an ad.
  w.runtime().device().set_reachability(Reachability::not_reachable);
  open();
  ASSERT_FALSE(ads().rewardedInterstitialAd.valid());
  menu().FreeCoins();
  EXPECT_TRUE(shown("noVideo"));
  EXPECT_FALSE(shown("given"));
  EXPECT_FALSE(sdk().fullscreen());
  EXPECT_EQ(coins(), 0);
}

TEST_F(WatchVideoMenu, EarningTheRewardCountsFiftyCoinsUpOverAboutASecondAndReloads) {
  // Starting from 7 rather than 0 shows that the reward is added to the old total: 7 + 50 = 57.
  w.prefs().set_int("TotalCoins", 7);
  open();
  // A copy of the handle, kept to show at the end that the manager holds a different ad.
  const RewardedHandle shown_ad = ads().rewardedInterstitialAd;
  ASSERT_TRUE(shown_ad.valid());
  menu().FreeCoins();
  ASSERT_TRUE(sdk().fullscreen());
  EXPECT_EQ(sdk().fullscreen()->kind, FullscreenKind::rewarded_interstitial);
  w.run_for(sdk().settings().fullscreen_duration - 0.5);
  EXPECT_FALSE(shown("given")) << "nothing is paid while the video plays";
  // Together with the wait above this ends 0.05 s past the video, the same margin as
  // watch_to_the_end.
  w.run_for(0.55);
  ASSERT_FALSE(sdk().fullscreen());
  EXPECT_TRUE(shown("given"));
  EXPECT_FALSE(shown("noVideo"));
  const int early = coins();
  EXPECT_GT(early, 7);
  EXPECT_LT(early, 7 + 10) << "counted up, not paid at once";
  // Half a second is 30 frames, or about 15 coins, so the count must be moving but still far from
  // 57.
  w.run_for(0.5);
  EXPECT_GT(coins(), early);
  EXPECT_LT(coins(), 57);
  // Each coin waits 0.02 s, which is two frames at 60 frames a second.
  w.run_for(1.3);
  // Fifty coins at two frames each take 100 frames, about 1.67 s. By now 0.05 + 0.5 + 1.3 = 1.85 s
  // have passed since the video ended.
  EXPECT_EQ(coins(), 57);
  EXPECT_EQ(coins_text(), "57");
  w.run_for(2.0);
  EXPECT_EQ(coins(), 57) << "exactly 50 coins";
  // A fresh rewarded interstitial was requested after the reward.
  EXPECT_EQ(count_events("load_rewarded_interstitial unit/reward"), 2u);
  EXPECT_TRUE(ads().rewardedInterstitialAd.valid());
  EXPECT_NE(ads().rewardedInterstitialAd, shown_ad);
}

TEST_F(WatchVideoMenu, AVideoClosedEarlyPaysNothingAndTheSpentAdIsHandedBackToTheSdk) {
  open();
  const RewardedHandle ad = ads().rewardedInterstitialAd;
  menu().FreeCoins();
  w.run_for(1.0);
  sdk().close_fullscreen();
  w.run_for(2.0);
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(shown("given"));
  EXPECT_EQ(count_events("load_rewarded_interstitial"), 1u) << "no reload without a reward";
  // The manager still holds the spent handle, which is why the next press reaches the SDK instead
  // of the no-video popup.
  EXPECT_EQ(ads().rewardedInterstitialAd, ad);
  // Pressed again: the SDK shows nothing for a spent ad, and no popup tells the player.
  menu().FreeCoins();
  EXPECT_EQ(count_events("show_rewarded_interstitial unit/reward: already shown"), 1u);
  EXPECT_FALSE(sdk().fullscreen());
  EXPECT_FALSE(shown("noVideo"));
}

TEST_F(WatchVideoMenu, WithBothFlagsClearNoHostHearsTheOutcome) {
  open("");
  menu().FreeCoins();
  watch_to_the_end();
  w.run_for(2.0);
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(shown("given"));
  // The space after "reward" keeps event names that merely begin with those letters out of the
  // count.
  EXPECT_EQ(count_events("reward "), 1u) << "the video was watched";
  // The reload does not depend on a host: one load at the start and one after the reward.
  EXPECT_EQ(count_events("load_rewarded_interstitial"), 2u);
  // And with nothing to show, no popup either.
  ads().rewardedInterstitialAd = RewardedHandle{};
  menu().FreeCoins();
  EXPECT_FALSE(shown("noVideo"));
}

TEST_F(WatchVideoMenu, AMissingHostIsAFault) {
  // A gameplay-host flag on the menu's object, where there is no GameManager.
  open(R"(, "MainSceneCheck": true)");
  // The guard keeps a fault in the press from ending the test. The fault expected here is logged
  // under WatchVideo.ifvideowatched, once the video has been watched.
  w.runtime().guard(&menu(), "FreeCoins", [&] { menu().FreeCoins(); });
  watch_to_the_end();
  EXPECT_TRUE(w.log().contains("GameManager"));
  EXPECT_TRUE(w.log().contains("fault in WatchVideo.ifvideowatched"));
  EXPECT_EQ(coins(), 0);
}

TEST(WatchVideoGameplay, TheGameManagerPaysFiftyAtOnceOrShowsItsNoVideoPopup) {
  AdRun r;
  World& w = r.w;
  ASSERT_TRUE(w.load(kGameplayScene)) << w.error_text();
  auto& gm = w.by_id("gm")->add_component<GameManager>();
  // Switched off before the first frame runs, so the fields below have to be filled by hand.
  gm.set_enabled(false);  // its level set-up is not part of this
  gm.NotAvailPopup = w.by_id("noVideo");
  gm.CoinsGiven = w.by_id("given");
  gm.CoinsText = w.component<Text>("coins");
  w.prefs().set_int("TotalCoins", 20);  // as level set-up reads it
  // The pref and the field must start equal, since both are expected to end at 20 + 50 = 70.
  gm.TotalCoins = 20;
  WatchVideo& video = *w.component<WatchVideo>("gm");

  video.watchvideo();  // first frame: nothing has loaded yet
  EXPECT_TRUE(r.shown("noVideo"));
  // Dismisses the popup, so the later check that it is hidden speaks for the second press alone.
  gm.VideoNotAvailable_Ok();

  w.run_for(1.0);
  video.watchvideo();
  r.watch_to_the_end();
  EXPECT_TRUE(r.shown("given"));
  EXPECT_FALSE(r.shown("noVideo"));
  // Read only 0.05 s after the video ends, when the menu's coin-by-coin count would have barely
  // begun.
  EXPECT_EQ(r.coins(), 70);
  EXPECT_EQ(gm.TotalCoins, 70);
  EXPECT_EQ(r.coins_text(), "70");
}

TEST(WatchVideoContent, ExactlyOneHostFlagIsSet) {
  struct Case {
    const char* flags;
    size_t problems;
  };
  const Case cases[] = {{R"(, "MainMenuCheck": true)", 0},
                        {R"(, "MainSceneCheck": true)", 0},
                        {"", 1},
                        {R"(, "MainMenuCheck": true, "MainSceneCheck": true)", 1}};
  const TypeInfo* info = TypeRegistry::global().find("WatchVideo");
  ASSERT_NE(info, nullptr);
  for (const auto& c : cases) {
    // A fresh Menu, and so a fresh World, for each set of flags.
    Menu m;
    m.open(c.flags, false);
    std::vector<LoadError> problems;
    LintReport report(problems, "scene.json", "/menu");
    // Each rule gets the loaded component and writes into the vector through the report. No flag
    // and both flags count as one problem each.
    for (const auto& rule : info->lint_rules) rule(*m.w.component<WatchVideo>("menu"), report);
    EXPECT_EQ(problems.size(), c.problems) << c.flags;
  }
}

}  // namespace
}  // namespace hollyfen
