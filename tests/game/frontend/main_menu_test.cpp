/*
 * Exercises the main menu as a player would, through button clicks and the back key, and by direct
 * calls to its operations, then checks the panels, banners, sounds and stored values that result.
 * The Menu fixture owns a World with its own store; a test fills the store first, calls open to
 * load the scene, and runs frames so that start and the timed steps can happen. Advertisements
 * need about a second and a half of simulated time to load, so tests that depend on them run that
 * long first, and others use the time before it as the case without ads.
 */
#include "game/frontend/main_menu.h"

#include <string>

#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The menu with its panels, buttons bound to its operations, and the advertising manager.
constexpr const char* kMenu = R"({ "objects": [
  { "id": "ads", "name": "Ads", "components": [
    { "type": "AdUnits", "GAME_BUNDLE": "com.example.family", "ADNET_BANNER": "top",
      "ADNET_BANNER_LOADING": "loading", "ADNET_SUCCESSSBANNER": "large",
      "ADNET_INTERSITIAL_LOW": "low", "ADNET_INTERSITIAL_HIGH": "high",
      "ADNET_REWARDEDINTERSITIAL": "rewarded" },
    { "type": "AdsManager" } ] },
  { "id": "menu", "name": "Menu", "components": [
    { "type": "AudioSource" },
    { "type": "WatchVideo", "MainMenuCheck": true },
    { "type": "MainMenu", "MainCanvas": "@main", "ExitCanvas": "@exit", "SettingCanvas": "@settings",
      "NotAvailPopup": "@novideo", "CoinsGiven": "@granted", "clicksound": "click",
      "CoinsText": "@coins" } ] },
  { "id": "main", "name": "Main", "components": [ { "type": "Canvas" }, { "type": "CanvasGroup" } ],
    "children": [
      { "id": "coins", "name": "Coins", "components": [ { "type": "Text" } ] },
      { "id": "exitBtn", "name": "ExitButton", "components": [ { "type": "Image" },
        { "type": "Button", "onClick": [ { "call": "@menu.ShowExitCanvas" } ] } ] },
      { "id": "rateBtn", "name": "Rate", "components": [ { "type": "Image" },
        { "type": "Button", "onClick": [ { "call": "@menu.RateUs" } ] } ] },
      { "id": "moreBtn", "name": "More", "components": [ { "type": "Image" },
        { "type": "Button", "onClick": [ { "call": "@menu.MoreGames" } ] } ] } ] },
  { "id": "exit", "name": "Exit", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 5 } ],
    "children": [
      { "id": "yes", "name": "Yes", "components": [ { "type": "Image" },
        { "type": "Button", "onClick": [ { "call": "@menu.YesExit" } ] } ] },
      { "id": "no", "name": "No", "components": [ { "type": "Image" },
        { "type": "Button", "onClick": [ { "call": "@menu.NOExit" } ] } ] } ] },
  { "id": "settings", "name": "Settings", "active": false, "components": [ { "type": "Canvas" } ] },
  { "id": "novideo", "name": "NoVideo", "active": false },
  { "id": "granted", "name": "Granted", "active": false } ] })";

struct Menu {
  World w;
  MainMenu* menu = nullptr;

  Menu() {
    // The menu's clicksound names this asset; clicks() counts how often it has played.
    w.set_assets(nlohmann::json::parse(R"({ "sounds": {
      "click": { "wave": "square", "freq": 1200, "seconds": 0.04 } } })"));
  }
  // Loads the menu: what the store holds by then is what the menu reads when it is enabled.
  Menu& open(const std::string& scene = kMenu) {
    EXPECT_TRUE(w.load(scene)) << w.error_text();
    // The pointer belongs to the loaded scene and must not be used once another scene has replaced
    // it.
    menu = w.component<MainMenu>("menu");
    return *this;
  }
  // A running total since the World was made, so tests compare it with an earlier reading or start
  // from zero.
  size_t clicks() { return w.runtime().service<Audio>().played("click").size(); }
  std::string coins() { return w.component<Text>("coins")->text; }
  bool active(const char* id) { return w.by_id(id)->active_self(); }
  bool main_interactable() { return w.component<CanvasGroup>("main")->interactable; }
  AdsManager& ads() { return *AdsManager::instance(w.runtime()); }
  AdSdk& sdk() { return w.runtime().service<Ads>().sdk(); }
  bool large_banner_shown() { return sdk().banner_visible(ads().SuccessBannerView); }
  // Press and release each get a frame of their own, so that the next call counts as a new press
  // and not as the same key still held.
  void press_back() {
    Input& in = w.runtime().service<Input>();
    in.press_key(Key::escape);
    w.step();
    in.release_key(Key::escape);
    w.step();
  }
};

TEST(MainMenu, FirstVisitSwitchesSoundEffectsOnAndLaterVisitsKeepThePlayersChoice) {
  {
    Menu m;
    m.open();
    m.w.step();
    EXPECT_EQ(m.w.prefs().get_int("SoundOnPref"), 1);
    EXPECT_EQ(m.w.prefs().get_int("FirstAtMenu"), 1);
    m.menu->ButtonClick();
    EXPECT_EQ(m.clicks(), 1u) << "clicks are heard from the first visit on";
  }
  {
    Menu m;
    // FirstAtMenu marks a returning player. Without it the menu would treat this as a first visit
    // and overwrite the 0 stored for sound effects.
    m.w.prefs().set_int("FirstAtMenu", 1);
    m.w.prefs().set_int("SoundOnPref", 0);
    m.open();
    m.w.step();
    EXPECT_EQ(m.w.prefs().get_int("SoundOnPref"), 0) << "the player switched effects off";
    m.menu->ButtonClick();
    EXPECT_EQ(m.clicks(), 0u);
  }
}

TEST(MainMenu, ShowsTheStoredBalanceAndUnfreezesGameTime) {
  Menu m;
  m.w.prefs().set_int("TotalCoins", 4321);
  m.w.time().set_scale(0.0f);  // left paused by the gameplay scene
  m.open();
  m.w.step();
  EXPECT_EQ(m.coins(), "4321");
  EXPECT_EQ(m.w.time().time_scale(), 1.0f);
}

TEST(MainMenu, BackKeyOpensTheExitConfirmationAndPressedAgainAnswersStay) {
  Menu m;
  m.open();
  m.w.run_for(1.5);  // the ads have loaded
  ASSERT_FALSE(m.large_banner_shown());

  // Pressed and held for a second: the one press opens it, and it stays open.
  Input& in = m.w.runtime().service<Input>();
  in.press_key(Key::escape);
  // About sixty frames with the key down. If the menu reacted to the held key instead of the
  // press, the confirmation would open and close again in turn.
  m.w.run_for(1.0);
  in.release_key(Key::escape);
  m.w.step();
  EXPECT_TRUE(m.active("exit"));
  EXPECT_FALSE(m.main_interactable()) << "the menu below is blocked";
  EXPECT_TRUE(m.large_banner_shown());
  EXPECT_EQ(m.sdk().banner_position(m.ads().SuccessBannerView), BannerPosition::bottom_left);
  const size_t clicks = m.clicks();

  EXPECT_EQ(m.clicks(), clicks);
  EXPECT_TRUE(m.active("exit"));
  // The main canvas's group is not interactable while the confirmation is open, so the click is
  // refused and no operation runs.
  EXPECT_FALSE(m.w.runtime().service<Ui>().click(*m.w.by_id("rateBtn"))) << "blocked menu";

  m.press_back();  // pressed again: "stay", as the dialog's own button
  EXPECT_FALSE(m.active("exit"));
  EXPECT_TRUE(m.main_interactable());
  EXPECT_FALSE(m.large_banner_shown());
  // Exactly one more click sound: the back key takes the same path as the dialog's No button,
  // sound included.
  EXPECT_EQ(m.clicks(), clicks + 1);
  EXPECT_FALSE(m.w.runtime().device().quit_requested());

  m.press_back();
  ASSERT_TRUE(m.active("exit"));
  ASSERT_TRUE(m.w.runtime().service<Ui>().click(*m.w.by_id("no")));
  EXPECT_FALSE(m.active("exit"));

  m.press_back();
  ASSERT_TRUE(m.active("exit")) << "the back key works again once the confirmation is closed";
  ASSERT_TRUE(m.w.runtime().service<Ui>().click(*m.w.by_id("yes")));
  EXPECT_TRUE(m.w.runtime().device().quit_requested());
}

TEST(MainMenu, RateAndMoreGamesOpenTheStorePages) {
  Menu m;
  m.open();
  m.w.step();
  Ui& ui = m.w.runtime().service<Ui>();
  ASSERT_TRUE(ui.click(*m.w.by_id("rateBtn")));
  ASSERT_TRUE(ui.click(*m.w.by_id("moreBtn")));
  // The first entry is built from the GAME_BUNDLE of the scene's AdUnits, so the two must agree.
  // The list also keeps the order of the clicks.
  EXPECT_EQ(m.w.runtime().device().opened_urls(),
            (std::vector<std::string>{"market://details?id=com.example.family",
                                      "market://search?q=pub:Quillmarsh"}));
  EXPECT_EQ(m.clicks(), 2u);
}

TEST(MainMenu, SettingsAskForAnInterstitialThenTheLargeBannerAndCloseHidesIt) {
  Menu m;
  m.open();
  m.w.run_for(1.5);
  m.menu->SettingOpen();
  EXPECT_TRUE(m.active("settings"));
  EXPECT_TRUE(m.sdk().fullscreen().has_value()) << "the low interstitial is shown";
  // The banner is checked on both sides of its delay: 0.5 s is too early, and 0.5 + 0.2 = 0.7 s is
  // past the 0.6 s.
  m.w.run_for(0.5);
  EXPECT_FALSE(m.large_banner_shown()) << "the banner comes 0.6 s later";
  m.w.run_for(0.2);
  EXPECT_TRUE(m.large_banner_shown());
  EXPECT_TRUE(m.main_interactable()) << "settings do not block the menu";

  m.menu->SettingClose();
  EXPECT_FALSE(m.active("settings"));
  EXPECT_FALSE(m.large_banner_shown());
  EXPECT_TRUE(m.sdk().banner_visible(m.ads().bannerView)) << "the top banner is back";
}

TEST(MainMenu, GrantedCoinsCountUpOneByOneOverAboutASecondAndAreStoredAsTheyCount) {
  Menu m;
  m.w.prefs().set_int("TotalCoins", 7);
  m.open();
  m.w.step();
  m.menu->CoinsGranted();
  EXPECT_TRUE(m.active("granted"));
  // The count starts inside the call, before another frame runs: 7 becomes 8 and 49 coins are
  // left.
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 8) << "the first coin at once";
  m.w.run_for(0.5);
  // Read halfway and compared only with its limits, because the exact number depends on how the
  // frames fall. The end value is exact: 7 + 50 = 57.
  const int midway = m.w.prefs().get_int("TotalCoins");
  EXPECT_GT(midway, 8);
  EXPECT_LT(midway, 57);
  EXPECT_EQ(m.coins(), std::to_string(midway)) << "the text follows each stored coin";
  m.w.run_for(1.5);
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 57);
  EXPECT_EQ(m.coins(), "57");
  // Another second after the count has ended, to catch a count that runs past its fifty.
  m.w.run_for(1.0);
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 57) << "exactly fifty";

  m.menu->CoinsGranted_Ok();
  EXPECT_FALSE(m.active("granted"));
}

TEST(MainMenu, CoinsPaidOnTheMenuSinceItReadTheBalanceAreNotCountedAway) {
  Menu m;
  m.w.prefs().set_int("TotalCoins", 30);
  m.open();
  m.w.step();
  // The menu has already read 30. Counting on from that copy would end at 80 and wipe out the 100
  // paid since; each coin has to be added to the stored balance, which gives 130 + 50 = 180.
  m.w.prefs().set_int("TotalCoins", 130);  // the daily reward paid 100 on this screen
  m.menu->CoinsGranted();
  m.w.run_for(2.0);
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 180);
  EXPECT_EQ(m.coins(), "180");
}

TEST(MainMenu, LeavingDuringTheCountUpKeepsTheCoinsCountedSoFar) {
  Menu m;
  m.open();
  m.w.runtime().content()->set_scenes({"LevelSelector"});
  m.w.write_file("scenes/LevelSelector.json", R"({ "objects": [] })");
  m.w.step();
  m.menu->CoinsGranted();
  // Long enough for some coins but not all fifty, so the scene change falls in the middle of the
  // count. The store began empty, so kept equals the coins counted.
  m.w.run_for(0.3);
  m.menu->PlayLevel();
  m.w.step();
  ASSERT_EQ(m.w.runtime().scenes().active_scene_name(), "LevelSelector");
  const int kept = m.w.prefs().get_int("TotalCoins");
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 50);
  // Longer than a whole count takes: a count that outlived its scene would raise the stored
  // balance here.
  m.w.run_for(2.0);
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), kept) << "the rest is lost with the menu";
}

TEST(MainMenu, FreeCoinsPaysFiftyForAWatchedVideoAndTellsWhenThereIsNone) {
  Menu m;
  m.open();
  m.w.step();
  // Only one frame has run, so no video is ready; the call opens the popup and pays nothing.
  m.menu->FreeCoins();
  EXPECT_TRUE(m.active("novideo")) << "nothing has loaded yet";
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 0);
  m.menu->VideoNotAvailable_Ok();

  m.w.run_for(1.5);  // the rewarded interstitial has loaded
  m.menu->FreeCoins();
  ASSERT_TRUE(m.sdk().fullscreen().has_value());
  // Covers both the video and the count that follows it, which takes about a second by itself.
  // Only a video watched to its end leads to the payment.
  m.w.run_for(8.0);  // watched to the end, then counted up
  EXPECT_TRUE(m.active("granted"));
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 50);
  EXPECT_EQ(m.coins(), "50");
}

TEST(MainMenu, NoVideoPopupOpensAndItsOkClosesIt) {
  Menu m;
  m.open();
  m.w.step();
  m.menu->VideoNotAvailable();
  EXPECT_TRUE(m.active("novideo"));
  m.menu->VideoNotAvailable_Ok();
  EXPECT_FALSE(m.active("novideo"));
  // Opening the popup and closing it each play one click.
  EXPECT_EQ(m.clicks(), 2u);
}

TEST(MainMenu, ResetEmptiesTheStoreButTheShownBalanceStaysUntilTheMenuIsEnabledAgain) {
  Menu m;
  m.w.prefs().set_int("TotalCoins", 300);
  m.w.prefs().set_int("SavedLevel", 12);
  m.open();
  m.w.step();
  m.menu->Reset();
  EXPECT_FALSE(m.w.prefs().has_key("SavedLevel"));
  EXPECT_FALSE(m.w.prefs().has_key("TotalCoins"));
  EXPECT_FALSE(m.w.prefs().has_key("FirstAtMenu"));
  EXPECT_EQ(m.coins(), "300");
  // The balance is read from the store when the component is enabled, so switching it off and on
  // refreshes the text; the missing key then reads as 0.
  m.menu->set_enabled(false);
  m.menu->set_enabled(true);
  EXPECT_EQ(m.coins(), "0");
}

TEST(MainMenu, OfflineEveryActionStillWorksWithoutAds) {
  Menu m;
  m.open();
  // Set before the first frame, so the manager is offline from its start and requests nothing,
  // which the check for an empty banner list at the end relies on.
  m.w.runtime().device().set_reachability(Reachability::not_reachable);
  m.w.run_for(1.0);
  m.menu->SettingOpen();
  m.w.run_for(1.0);
  EXPECT_TRUE(m.active("settings"));
  EXPECT_FALSE(m.sdk().fullscreen().has_value());
  m.menu->SettingClose();
  m.menu->ShowExitCanvas();
  EXPECT_TRUE(m.active("exit"));
  m.menu->NOExit();
  EXPECT_TRUE(m.main_interactable());
  EXPECT_TRUE(m.sdk().banners().empty()) << "nothing was ever requested";
}

TEST(MainMenu, LintWantsItsAudioSourceWatchVideoAndTheMainCanvasGroup) {
  Menu m;
  // Problems of the menu's own object (the fixture's ads settings are left incomplete).
  const auto menu_problems = [&m](const nlohmann::json& scene) {
    std::vector<std::string> found;
    for (const auto& p : m.w.lint(scene.dump())) {
      // rfind with position 0 tests for a prefix. Index 1 is the menu object in kMenu, so this
      // filter holds only while the scene keeps that order.
      if (p.pointer.rfind("/objects/1/", 0) == 0) found.push_back(p.message);
    }
    return found;
  };
  nlohmann::json scene = nlohmann::json::parse(kMenu);
  EXPECT_TRUE(menu_problems(scene).empty()) << ::testing::PrintToString(menu_problems(scene));
  auto& menu_components = scene["objects"][1]["components"];
  // Erasing shifts the rest down, so index 0 is first the AudioSource and then the WatchVideo.
  menu_components.erase(0);                    // AudioSource
  menu_components.erase(0);                    // WatchVideo
  scene["objects"][2]["components"].erase(1);  // the main canvas's group
  // The missing group sits on another object, but lint reports it at the menu, which needs it; the
  // filter therefore finds all three.
  EXPECT_EQ(menu_problems(scene).size(), 3u) << ::testing::PrintToString(menu_problems(scene));
}

TEST(MainMenu, WithoutAnAdvertisingManagerTheFaultIsLoggedAndTheGameGoesOn) {
  nlohmann::json scene = nlohmann::json::parse(kMenu);
  scene["objects"].erase(0);  // no manager
  Menu m;
  m.open(scene.dump());
  m.w.step();
  // The fault ends start at the call that needs the manager. What ran before it stays in effect,
  // and the component still answers later calls, as the click below shows.
  EXPECT_TRUE(m.w.log().contains("fault in MainMenu.start at /Menu"));
  EXPECT_EQ(m.w.prefs().get_int("FirstAtMenu"), 1) << "the steps before the call ran";
  m.menu->PrivacyPolicy();
  EXPECT_EQ(m.clicks(), 1u);
}

}  // namespace
}  // namespace hollyfen
