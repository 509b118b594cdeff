/*
 * Drives the ad manager through whole program runs and checks what reaches the ad SDK and the
 * video network. A test loads a small JSON scene into a World, moves time on with step or run_for,
 * calls the manager, then reads back the banners, the full-screen ad and the SDK's event list. The
 * SDK and network are services of the World's runtime, so a new World starts with clean ad state.
 * Order matters: connection, platform support and fill rate have to be set before the moment the
 * manager or SDK reads them, and handles exist only once initialisation has completed and its
 * request batch has run.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/ad_units.h"
#include "platform/ads/ads.h"
#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The manager with its units, as the first scene of the game carries it.
constexpr const char* kAdsScene = R"({ "objects": [
  { "id": "ads", "name": "AdsManager", "components": [
    { "type": "AdUnits", "GAME_BUNDLE": "com.quillmarsh.hollyfen", "REELNET_ADS_ID": "4411",
      "ADNET_ID": "app-1", "ADNET_BANNER": "unit/banner", "ADNET_BANNER_LOADING": "unit/banner",
      "ADNET_SUCCESSSBANNER": "unit/large", "ADNET_INTERSITIAL_LOW": "unit/low",
      "ADNET_INTERSITIAL_HIGH": "unit/high", "ADNET_REWARDEDINTERSITIAL": "unit/reward",
      "TEST_BANNER": "test/banner", "TEST_INTERSITIAL": "test/inter",
      "TEST_REWARDEDINTERSITIAL": "test/reward" },
    { "type": "AdsManager" } ] } ] })";

// Replaces the first occurrence only. `from` has to appear in the scene exactly as written,
// spacing included: otherwise find returns npos and replace throws std::out_of_range, so a stale
// pattern stops the test instead of quietly loading the unchanged scene.
std::string with(const std::string& scene, const std::string& from, const std::string& to) {
  std::string out = scene;
  out.replace(out.find(from), from.size(), to);
  return out;
}

// One program run with the manager's scene and the helpers the tests share.
struct AdsRun {
  AdSdk& sdk() { return w.runtime().service<Ads>().sdk(); }
  VideoAdNetwork& video() { return w.runtime().service<Ads>().video(); }
  // For tests in which a manager must exist. Where its absence is the expected result, as after
  // destroying its object, call AdsManager::instance directly and compare with nullptr.
  AdsManager& manager() {
    AdsManager* m = AdsManager::instance(w.runtime());
    EXPECT_NE(m, nullptr);
    return *m;
  }
  void offline() { w.runtime().device().set_reachability(Reachability::not_reachable); }
  void online() { w.runtime().device().set_reachability(Reachability::carrier_data); }
  // Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function, so
  // the calling test carries on after the failure is recorded. It may be called again in the same
  // World to play a later scene.
  void load(const std::string& scene = kAdsScene) { ASSERT_TRUE(w.load(scene)) << w.error_text(); }
  // Initialisation (0.2 s), the request batch (next frame) and every load (0.5 s) are done.
  void load_and_settle(const std::string& scene = kAdsScene) {
    load(scene);
    // The waits add up to 0.2 + 0.5 = 0.7 s plus one frame, so 1.0 s leaves a margin. Raising
    // either delay in the SDK settings past that margin would make the tests look at ads that are
    // still loading.
    w.run_for(1.0);
  }
  [[nodiscard]] size_t count_events(const std::string& prefix) {
    size_t n = 0;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    // "create_interstitial unit/" therefore counts the high and low units together, while
    // "create_interstitial unit/high" counts one of them. Events removed by clear_events no longer
    // count.
    for (const auto& e : sdk().events()) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // How often the SDK was asked to initialise.
  [[nodiscard]] long initialisations() {
    const auto events = sdk().events();
    // Compares the whole string, unlike count_events, so other events that merely begin with the
    // same word are not counted.
    return std::count(events.begin(), events.end(), std::string("initialize"));
  }
  [[nodiscard]] std::string fullscreen_unit() {
    // "none" stands for no ad on screen, which lets a test compare one string without first
    // testing the optional.
    auto f = sdk().fullscreen();
    return f ? f->unit : std::string("none");
  }
  void close_fullscreen_ad() {
    // After the extra frame the close has been handled and the replacement requested, but the
    // replacement is not loaded yet: that takes another 0.5 s. Tests rely on this gap to see which
    // unit is the fallback.
    sdk().close_fullscreen();
    w.step();
  }

  World w;
};

// AdsRun stays a separate struct so that table tests can create one per row, while gtest builds a
// new fixture, and with it a new World, for each TEST_F.
class AdsManagerTest : public ::testing::Test, public AdsRun {};

// --- Start and initialisation ------------------------------------------------------------

TEST_F(AdsManagerTest, OnlineStartRequestsEveryAdWithItsUnitSizeAndCorner) {
  load_and_settle();
  AdsManager& m = manager();
  EXPECT_TRUE(m.is_ad_initialized());
  EXPECT_TRUE(m.is_internet());
  EXPECT_TRUE(w.runtime().device().sleep_timeout_never());

  struct Expected {
    BannerHandle handle;
    std::string unit;
    BannerSize size;
    BannerPosition position;
  };
  const Expected expected[] = {
      {m.bannerView, "unit/banner", BannerSize::smart, BannerPosition::top},
      {m.SuccessBannerView, "unit/large", BannerSize::medium_rectangle, BannerPosition::top_right},
      {m.bannerViewLoading, "unit/banner", BannerSize::standard, BannerPosition::bottom_left},
  };
  const auto banners = sdk().banners();
  ASSERT_EQ(banners.size(), 3u);
  for (const auto& e : expected) {
    // Looked up by handle because the top and loading banners share "unit/banner", so the unit
    // alone could not tell them apart. It also keeps the check independent of the order in which
    // the SDK lists them.
    auto it = std::find_if(banners.begin(), banners.end(),
                           [&](const BannerInfo& b) { return b.handle == e.handle; });
    ASSERT_NE(it, banners.end()) << e.unit;
    EXPECT_EQ(it->unit, e.unit);
    EXPECT_EQ(it->size, e.size);
    EXPECT_EQ(it->position, e.position);
    EXPECT_TRUE(it->loaded) << e.unit;
    EXPECT_FALSE(it->visible) << e.unit << " must be hidden until a show call";
  }
  EXPECT_EQ(count_events("create_interstitial unit/high"), 1u);
  EXPECT_EQ(count_events("create_interstitial unit/low"), 1u);
  EXPECT_EQ(count_events("interstitial_loaded"), 2u);
  EXPECT_TRUE(m.rewardedInterstitialAd.valid());
  EXPECT_TRUE(sdk().rewarded_interstitial_ready(m.rewardedInterstitialAd));
  EXPECT_TRUE(video().is_initialized());
  EXPECT_EQ(video().game_id(), "4411");
  EXPECT_FALSE(video().test_mode());
}

TEST_F(AdsManagerTest, TheSdkCompletionIsHandedToTheMainLoopAndRunsInTheNextFrame) {
  load();
  int frames = 0;
  // Steps single frames because run_for could jump past the short state between the SDK's
  // completion and the batch. The limit of 120 frames turns a completion that does not come into a
  // failed assertion below instead of an endless loop.
  while (!sdk().initialized() && frames < 120) {
    w.step();
    ++frames;
  }
  ASSERT_TRUE(sdk().initialized());
  // The worker thread only posted the batch: nothing has been requested yet.
  EXPECT_EQ(sdk().executor().pending(), 1u);
  EXPECT_TRUE(sdk().banners().empty());
  EXPECT_FALSE(manager().bannerView.valid());
  w.step();
  EXPECT_EQ(sdk().executor().pending(), 0u);
  EXPECT_EQ(sdk().banners().size(), 3u);
  EXPECT_TRUE(manager().bannerView.valid());
  // The batch runs in its order: top banner, high, low, large, loading, rewarded.
  std::vector<std::string> requests;
  for (const auto& e : sdk().events()) {
    // Keeps only the requests. Load and completion events share the same list and would otherwise
    // mix into the order being compared.
    if (e.rfind("create_", 0) == 0 || e.rfind("load_rewarded", 0) == 0) requests.push_back(e);
  }
  const std::vector<std::string> order = {"create_banner unit/banner smart top",
                                          "create_interstitial unit/high",
                                          "create_interstitial unit/low",
                                          "create_banner unit/large medium_rectangle top_right",
                                          "create_banner unit/banner standard bottom_left",
                                          "load_rewarded_interstitial unit/reward"};
  EXPECT_EQ(requests, order);
}

TEST_F(AdsManagerTest, ACompletionArrivingAfterTheManagerIsGoneDoesNothing) {
  load();
  w.step();
  // True although the SDK is still working: the flag says that initialisation was started, not
  // that it has completed. One frame is well short of the 0.2 s, so the completion is still to
  // come when the object is destroyed.
  ASSERT_TRUE(manager().is_ad_initialized());
  manager().destroy(manager().object());
  w.run_for(1.0);
  EXPECT_EQ(AdsManager::instance(w.runtime()), nullptr);
  EXPECT_TRUE(sdk().initialized());
  // The SDK finished, yet no banner was requested, so the posted batch had no effect without its
  // manager. An empty list here together with initialized() above is what separates this from an
  // SDK that was stopped.
  EXPECT_TRUE(sdk().banners().empty());
  EXPECT_FALSE(w.log().contains("fault"));
}

TEST_F(AdsManagerTest, TestModeSwapsInThePublicTestUnits) {
  load_and_settle(with(kAdsScene, R"({ "type": "AdsManager" })",
                       R"({ "type": "AdsManager", "enableTestMode": true })"));
  // Covers the large banner as well: all three banners share the one test banner unit, just as the
  // high and low interstitials share "test/inter", which is why two requests are expected for it
  // below.
  for (const auto& b : sdk().banners()) EXPECT_EQ(b.unit, "test/banner");
  EXPECT_EQ(count_events("create_interstitial test/inter"), 2u);
  EXPECT_EQ(count_events("load_rewarded_interstitial test/reward"), 1u);
  EXPECT_EQ(count_events("create_interstitial unit/"), 0u);
  // The swap changes the shared values themselves, so later readers of AdUnits::values see test
  // units too. ADNET_ID goes from "app-1" to "test/banner", while GAME_BUNDLE keeps the value from
  // the scene.
  EXPECT_EQ(AdUnits::values(w.runtime()).ADNET_ID, "test/banner");
  EXPECT_EQ(AdUnits::values(w.runtime()).GAME_BUNDLE, "com.quillmarsh.hollyfen");
  EXPECT_TRUE(video().test_mode());
}

// One reason for the video network to turn down the manager's initialisation. expected_log is a
// fragment that has to appear somewhere in the log, not the full message.
struct VideoNetworkCase {
  const char* name;
  std::string game_id;
  bool supported;
  bool already_initialised;
  const char* expected_log;
};

TEST(AdsManagerVideoNetwork, RefusalsAreLoggedAndTheRestOfTheManagerWorks) {
  const VideoNetworkCase cases[] = {
      {"no game id", "", true, false, "game id is missing"},
      {"unsupported platform", "4411", false, false, "does not support this platform"},
      {"already initialised", "4411", true, true, "already initialised"},
  };
  for (const auto& c : cases) {
    World w;
    auto& ads = w.runtime().service<Ads>();
    // Support and the earlier initialisation are set up before the scene loads, so that they are
    // already in place when the manager starts and tries the video network itself.
    ads.video().set_supported(c.supported);
    if (c.already_initialised) ads.video().initialize("earlier", false);
    ASSERT_TRUE(w.load(with(kAdsScene, R"("REELNET_ADS_ID": "4411")",
                            "\"REELNET_ADS_ID\": \"" + c.game_id + "\"")))
        << w.error_text();
    w.run_for(1.0);
    EXPECT_TRUE(w.log().contains(c.expected_log)) << c.name;
    // Three banners show that a refusal by the video network does not stop the SDK's request
    // batch.
    EXPECT_EQ(ads.sdk().banners().size(), 3u) << c.name;
    if (c.already_initialised) {
      // The first initialisation wins: the id stays "earlier" and is not replaced by the scene's
      // "4411".
      EXPECT_EQ(ads.video().game_id(), "earlier") << c.name;
    } else {
      EXPECT_FALSE(ads.video().is_initialized()) << c.name;
    }
  }
}

// --- Offline ------------------------------------------------------------------------------

TEST_F(AdsManagerTest, OfflineAtStartNothingIsInitialisedAndShowsDoNothing) {
  // Goes before load() because the manager tests the connection at start; with a connection there,
  // initialisation would begin at once.
  offline();
  load();
  w.run_for(1.0);
  AdsManager& m = manager();
  EXPECT_FALSE(m.is_ad_initialized());
  EXPECT_FALSE(m.is_internet());
  // Seven different show calls, each of which could start initialisation if it did not test the
  // connection first. The zero count of "initialize" events below proves that none did.
  m.ShowSmallBanner();
  m.ShowInterstitial();
  m.Ad();
  m.ShowSuccessBanner();
  m.ShowLoadingBanner();
  m.ShowSettingBanner();
  m.Ad1();
  w.run_for(1.0);
  EXPECT_FALSE(m.is_ad_initialized());
  EXPECT_EQ(initialisations(), 0);
  EXPECT_TRUE(sdk().banners().empty());
  EXPECT_FALSE(sdk().fullscreen());
}

TEST_F(AdsManagerTest, GoingOnlineTheFirstShowStartsInitialisationAndLaterShowsAct) {
  offline();
  load();
  w.run_for(0.5);
  online();
  // This call finds a connection but no initialisation, so it starts one and returns without an
  // ad. After the 1.0 s wait the same call shows "unit/low", and the count of 1 at the end proves
  // that the shows in between did not start a second one.
  manager().ShowInterstitial();
  EXPECT_TRUE(manager().is_ad_initialized());
  EXPECT_FALSE(sdk().fullscreen()) << "the call that starts initialisation shows nothing";
  // Started but not complete: the handles do not exist yet, so shows are quiet no-ops.
  manager().ShowSmallBanner();
  manager().ShowInterstitial();
  EXPECT_FALSE(sdk().fullscreen());
  EXPECT_EQ(count_events("show_"), 0u);
  w.run_for(1.0);
  manager().ShowInterstitial();
  EXPECT_EQ(fullscreen_unit(), "unit/low");
  EXPECT_EQ(initialisations(), 1);
}

TEST_F(AdsManagerTest, AHideCallStartsInitialisationEvenOffline) {
  offline();
  load();
  w.step();
  // Hide calls skip the connection test that the show calls make, so this one starts
  // initialisation while the device is offline.
  manager().HideSmallBanner();
  EXPECT_TRUE(manager().is_ad_initialized());
  EXPECT_EQ(initialisations(), 1);
}

TEST_F(AdsManagerTest, OfflineLaterShowsDoNothingButHidesStillHide) {
  load_and_settle();
  AdsManager& m = manager();
  m.ShowLoadingBanner();
  ASSERT_TRUE(sdk().banner_visible(m.bannerViewLoading));
  offline();
  m.ShowSmallBanner();
  m.ShowInterstitial();
  m.Ad();
  EXPECT_FALSE(sdk().banner_visible(m.bannerView));
  EXPECT_FALSE(sdk().fullscreen());
  EXPECT_FALSE(m.is_internet());
  // ShowLoadingBanner brought up the large banner along with the loading one, so this call has two
  // banners to take down before the top one returns.
  m.HideLoadingBanner();
  EXPECT_FALSE(sdk().banner_visible(m.bannerViewLoading));
  EXPECT_FALSE(sdk().banner_visible(m.SuccessBannerView));
  EXPECT_TRUE(sdk().banner_visible(m.bannerView)) << "hiding the loading banner brings the top one";
}

// --- Which full-screen ad is shown ---------------------------------------------------------

TEST_F(AdsManagerTest, ShowInterstitialPrefersLowAndAdPrefersHigh) {
  load_and_settle();
  AdsManager& m = manager();
  m.ShowInterstitial();
  EXPECT_EQ(fullscreen_unit(), "unit/low");
  close_fullscreen_ad();
  m.Ad();
  EXPECT_EQ(fullscreen_unit(), "unit/high");
  close_fullscreen_ad();
  // Each unit has been closed with only single frames since, far less than the 0.5 s a load takes,
  // so neither choice is ready. After 1.0 s both are back and Ad1 picks high, the same preference
  // as Ad.
  m.Ad1();
  EXPECT_EQ(fullscreen_unit(), "none") << "both are reloading after their close";
  w.run_for(1.0);
  m.Ad1();
  EXPECT_EQ(fullscreen_unit(), "unit/high");
}

TEST_F(AdsManagerTest, EachCallFallsBackToTheOtherUnitWhenItsFirstChoiceIsNotLoaded) {
  load_and_settle();
  AdsManager& m = manager();
  // Low shown and closed: it reloads, high stays loaded.
  m.ShowInterstitial();
  close_fullscreen_ad();
  m.ShowInterstitial();
  EXPECT_EQ(fullscreen_unit(), "unit/high");
  close_fullscreen_ad();
  // Low and high have both been shown by now. The wait reloads them, so the next part again starts
  // with two loaded interstitials; the same holds for the wait before Ad1.
  w.run_for(1.0);
  // High shown and closed: Ad and Ad1 fall back to low.
  m.Ad();
  close_fullscreen_ad();
  m.Ad();
  EXPECT_EQ(fullscreen_unit(), "unit/low");
  close_fullscreen_ad();
  w.run_for(1.0);
  m.Ad1();
  close_fullscreen_ad();
  m.Ad1();
  EXPECT_EQ(fullscreen_unit(), "unit/low");
}

TEST_F(AdsManagerTest, WithNoInterstitialLoadedOnlyAdShowsTheVideoNetwork) {
  load();
  // Has to come after load(), which brings up the scene, and before time runs on, because the fill
  // rate must already be zero when the batch's requests are answered. The video network is
  // separate and still becomes ready.
  sdk().set_fill_rate(0.0);  // no interstitial ever fills
  w.run_for(1.0);
  AdsManager& m = manager();
  ASSERT_TRUE(video().is_ready());
  // The two calls without a video fallback go first. Had Ad run before them, its video would be on
  // screen and the checks that nothing is shown could not hold.
  m.ShowInterstitial();
  m.Ad1();
  EXPECT_FALSE(sdk().fullscreen());
  EXPECT_FALSE(video().fullscreen());
  m.Ad();
  ASSERT_TRUE(video().fullscreen());
  EXPECT_EQ(video().fullscreen()->unit, "video");
}

TEST_F(AdsManagerTest, AClosedInterstitialIsRequestedAgainForTheSameUnit) {
  load_and_settle();
  AdsManager& m = manager();
  m.Ad();
  ASSERT_EQ(fullscreen_unit(), "unit/high");
  // Drops the events from the start, so the exact comparison sees only what the close caused. It
  // also sets the base for the last count: one new high interstitial after the manual close plus
  // one after the ad ends by itself makes 2.
  sdk().clear_events();
  close_fullscreen_ad();
  EXPECT_TRUE(w.log().contains("HandleAdOpened event received"));
  const std::vector<std::string> reload = {
      "interstitial_closed unit/high", "destroy_interstitial unit/high",
      "create_interstitial unit/high", "load_interstitial unit/high"};
  EXPECT_EQ(sdk().events(), reload);
  w.run_for(1.0);
  m.Ad();
  EXPECT_EQ(fullscreen_unit(), "unit/high") << "the fresh high interstitial shows";
  // Closing by itself after its duration goes the same way.
  w.run_for(sdk().settings().fullscreen_duration + 0.1);
  EXPECT_FALSE(sdk().fullscreen());
  EXPECT_EQ(count_events("create_interstitial unit/high"), 2u);
}

// --- Banners ------------------------------------------------------------------------------

struct BannerCase {
  // Called in this order on a manager whose ads are all loaded and hidden; the fields after it
  // describe the state once the last call has returned.
  std::vector<void (AdsManager::*)()> calls;
  bool top, loading, large;
  // Checked even when the large banner is hidden. "small" expects top_right, the corner it was
  // created in, and "success hidden" expects top_left, because hiding does not move it back.
  BannerPosition large_at;
  const char* name;
};

TEST(AdsManagerBanners, FollowTheLastShowAndHideCalls) {
  using M = AdsManager;
  // The success, loading and setting shows each take the top banner down. Hiding the loading or
  // setting banner brings the top one up, even in rows that did not call ShowSmallBanner, whereas
  // HideSuccessBanner leaves all three hidden. The large banner is a single object that the three
  // shows move between corners, so the last of them decides its place.
  const BannerCase cases[] = {
      {{&M::ShowSmallBanner}, true, false, false, BannerPosition::top_right, "small"},
      {{&M::ShowSmallBanner, &M::HideSmallBanner},
       false,
       false,
       false,
       BannerPosition::top_right,
       "small hidden"},
      {{&M::ShowSmallBanner, &M::ShowSuccessBanner},
       false,
       false,
       true,
       BannerPosition::top_left,
       "success"},
      {{&M::ShowSuccessBanner, &M::HideSuccessBanner},
       false,
       false,
       false,
       BannerPosition::top_left,
       "success hidden"},
      {{&M::ShowSmallBanner, &M::ShowLoadingBanner},
       false,
       true,
       true,
       BannerPosition::top_right,
       "loading"},
      {{&M::ShowLoadingBanner, &M::HideLoadingBanner},
       true,
       false,
       false,
       BannerPosition::top_right,
       "loading hidden"},
      {{&M::ShowSmallBanner, &M::ShowSettingBanner},
       false,
       false,
       true,
       BannerPosition::bottom_left,
       "setting"},
      {{&M::ShowSettingBanner, &M::HideSettingBanner},
       true,
       false,
       false,
       BannerPosition::bottom_left,
       "setting hidden"},
      // Showing the large banner elsewhere leaves the loading banner alone.
      {{&M::ShowLoadingBanner, &M::ShowSettingBanner},
       false,
       true,
       true,
       BannerPosition::bottom_left,
       "loading then setting"},
      {{&M::ShowSettingBanner, &M::ShowSuccessBanner},
       false,
       false,
       true,
       BannerPosition::top_left,
       "setting then success"},
      {{&M::ShowSmallBanner, &M::ShowLoadingBanner, &M::Destroybanner},
       false,
       false,
       false,
       BannerPosition::top_right,
       "all hidden"},
  };
  for (const auto& c : cases) {
    AdsRun run;  // a fresh program run per case
    run.load_and_settle();
    AdsManager& m = run.manager();
    for (auto call : c.calls) (m.*call)();
    AdSdk& sdk = run.sdk();
    EXPECT_EQ(sdk.banner_visible(m.bannerView), c.top) << c.name;
    EXPECT_EQ(sdk.banner_visible(m.bannerViewLoading), c.loading) << c.name;
    EXPECT_EQ(sdk.banner_visible(m.SuccessBannerView), c.large) << c.name;
    EXPECT_EQ(sdk.banner_position(m.SuccessBannerView), c.large_at) << c.name;
    EXPECT_EQ(sdk.banners().size(), 3u) << c.name << ": banners are never re-requested";
  }
}

// --- Rewarded interstitial ----------------------------------------------------------------

TEST_F(AdsManagerTest, AFailedRewardedLoadKeepsThePreviousAd) {
  load_and_settle();
  AdsManager& m = manager();
  // A copy taken before the failing request. The handle has to stay equal to it after the failure
  // and differ from it after the successful load, which shows that only a completed load replaces
  // the ad.
  const RewardedHandle first = m.rewardedInterstitialAd;
  ASSERT_TRUE(first.valid());
  sdk().set_fill_rate(0.0);
  m.RequestRewardedInterstitial();
  w.run_for(1.0);
  EXPECT_EQ(count_events("rewarded_interstitial_failed"), 1u);
  EXPECT_EQ(m.rewardedInterstitialAd, first);
  sdk().set_fill_rate(1.0);
  m.RequestRewardedInterstitial();
  w.run_for(1.0);
  EXPECT_TRUE(m.rewardedInterstitialAd.valid());
  EXPECT_NE(m.rewardedInterstitialAd, first);
}

TEST_F(AdsManagerTest, RewardedRequestNeedsNeitherInternetTestNorInitialisation) {
  offline();
  load();
  w.step();
  // Goes straight to the SDK: the event appears although the device is offline, and the request
  // does not start initialisation as a show or hide call can.
  manager().RequestRewardedInterstitial();
  EXPECT_FALSE(manager().is_ad_initialized());
  EXPECT_EQ(count_events("load_rewarded_interstitial unit/reward"), 1u);
}

// --- One manager per program run -----------------------------------------------------------

TEST_F(AdsManagerTest, AManagerInALaterSceneDestroysItselfAndTheFirstKeepsItsAds) {
  load_and_settle();
  AdsManager* first = AdsManager::instance(w.runtime());
  ASSERT_NE(first, nullptr);
  const BannerHandle top = first->bannerView;
  // The copy carries a different bundle so that the store link below reveals whose units are in
  // use: "com.other.copy" in the address would mean that the second scene had overwritten the
  // first.
  load(with(kAdsScene, R"("GAME_BUNDLE": "com.quillmarsh.hollyfen")",
            R"("GAME_BUNDLE": "com.other.copy")"));
  w.run_for(1.0);
  EXPECT_EQ(AdsManager::instance(w.runtime()), first);
  EXPECT_EQ(first->bannerView, top);
  // The two lookups differ in reach: the scene holds no manager once the copy is gone, while the
  // runtime still finds the first one, which outlives scene changes.
  EXPECT_EQ(w.scene().find<AdsManager>(), nullptr) << "the copy's object is gone";
  EXPECT_EQ(w.runtime().find<AdsManager>(), first);
  EXPECT_EQ(sdk().banners().size(), 3u);
  EXPECT_EQ(initialisations(), 1);
  // The first units stay: static settings are read once per program run.
  first->RateUs();
  EXPECT_EQ(w.runtime().device().opened_urls().back(),
            "market://details?id=com.quillmarsh.hollyfen");
  // It goes on working in the new scene.
  first->ShowSmallBanner();
  EXPECT_TRUE(sdk().banner_visible(first->bannerView));
}

TEST_F(AdsManagerTest, StoreLinks) {
  load_and_settle();
  offline();  // store links have no online test
  manager().RateUs();
  manager().MoreGames();
  const std::vector<std::string> urls = {"market://details?id=com.quillmarsh.hollyfen",
                                         "market://search?q=pub:Quillmarsh"};
  // Compares the full list, so each call has to open exactly one address, in call order.
  EXPECT_EQ(w.runtime().device().opened_urls(), urls);
}

// --- Content checks ------------------------------------------------------------------------

// The content checks of `type` on the manager's object (kept across loads, so not in the scene).
std::vector<LoadError> lint(World& w, const char* type) {
  // Runs the rules registered for `type` on the live component, not on the JSON. If the type or
  // the manager is missing, the result is empty too, but the expectations here have already failed
  // the test, so that empty list cannot pass for a good one.
  std::vector<LoadError> problems;
  const TypeInfo* info = TypeRegistry::global().find(type);
  EXPECT_NE(info, nullptr) << type;
  AdsManager* m = AdsManager::instance(w.runtime());
  EXPECT_NE(m, nullptr);
  if (!info || !m) return problems;
  for (const auto& c : m->object().components()) {
    if (c->type_name() != type) continue;
    // "/ads" is the base to which a rule's field name is added, giving pointers such as
    // "/ads/ADNET_INTERSITIAL_HIGH".
    LintReport r(problems, "scene.json", "/ads");
    for (const auto& rule : info->lint_rules) rule(*c, r);
  }
  return problems;
}

TEST(AdsManagerLint, TheManagerNeedsItsUnitsAndEveryUsedUnitIsSet) {
  {
    World w;
    ASSERT_TRUE(w.load(kAdsScene)) << w.error_text();
    EXPECT_TRUE(lint(w, "AdsManager").empty());
    EXPECT_TRUE(lint(w, "AdUnits").empty());
  }
  {
    World w;
    // A manager without units still loads; the gap shows up only in the content check, as a single
    // problem whose message names the missing type.
    ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "ads", "components": [
      { "type": "AdsManager" } ] } ] })"))
        << w.error_text();
    const auto problems = lint(w, "AdsManager");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("AdUnits"), std::string::npos);
  }
  {
    World w;
    // Sets one used unit to an empty string. Exactly one problem is expected, so the other units,
    // which stay filled, must not be reported along with it.
    ASSERT_TRUE(w.load(with(kAdsScene, R"("ADNET_INTERSITIAL_HIGH": "unit/high")",
                            R"("ADNET_INTERSITIAL_HIGH": "")")))
        << w.error_text();
    const auto problems = lint(w, "AdUnits");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "/ads/ADNET_INTERSITIAL_HIGH");
  }
}

}  // namespace
}  // namespace hollyfen
