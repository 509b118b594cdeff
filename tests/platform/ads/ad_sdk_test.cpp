/*
 * Drives an AdSdk with simulated time and checks when initialisation, loads and full-screen ads
 * finish, which callbacks run and how often, and what stale or mismatched handles do. The SDK's
 * clock moves through advance(), so a test makes a request, advances by a chosen amount and reads
 * the result from getters, callbacks or the event list. The usual path is to load, wait out the
 * load delay, show, then wait out the duration or close early. With default settings
 * initialisation takes 0.2 s, a load 0.5 s and a full-screen ad 5 s.
 */
#include "platform/ads/ad_sdk.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace hollyfen {
namespace {

constexpr const char* kBannerUnit = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kInterUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kRewardUnit = "ca-app-pub-3940256099942544/5354046379";

class AdSdkTest : public ::testing::Test {
 protected:
  explicit AdSdkTest(AdSettings settings = {}) : sdk(log, settings) {}

  // Runs whole frames of 1/60 s, as the headless runtime does.
  void frames(int n) {
    // Adding 1/60 repeatedly is not exact in a double, so a deadline a whole number of frames away
    // can be missed by a rounding error. Tests that count frames expect the SDK to absorb that.
    for (int i = 0; i < n; ++i) sdk.advance(1.0 / 60.0);
  }
  // Compares the whole event text, not a part of it. A plain "show_interstitial <unit>" therefore
  // does not match the refused form that ends in ": not loaded".
  [[nodiscard]] bool has_event(const std::string& event) const {
    auto events = sdk.events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // Moves the shared clock by a full load delay, so whatever else is loading or on screen in the
  // same SDK ages by that much too.
  InterstitialHandle loaded_interstitial() {
    InterstitialHandle h = sdk.create_interstitial(kInterUnit);
    sdk.load_interstitial(h, AdRequest{});
    sdk.advance(sdk.settings().load_delay);
    return h;
  }
  // The callback writes to a local by reference, which works because it runs inside the advance()
  // below, before this function returns. If it did not run, the default handle comes back and
  // valid() is false.
  RewardedHandle loaded_rewarded() {
    RewardedHandle got;
    sdk.load_rewarded_interstitial(kRewardUnit, AdRequest{},
                                   [&](RewardedHandle h, std::optional<std::string>) { got = h; });
    sdk.advance(sdk.settings().load_delay);
    return got;
  }

  // Has to stay above sdk: members are built in declaration order and destroyed in reverse, and
  // sdk is constructed from log.
  Log log{LogLevel::off};
  AdSdk sdk;
};

// --- Initialisation ------------------------------------------------------------------------

TEST_F(AdSdkTest, InitialisationCompletesOnAWorkerThreadOnceItsDelayIsAdvanced) {
  std::atomic<bool> completed{false};
  // A plain variable, although the worker writes it. It is set before the atomic flag, and the
  // main thread reads it only after seeing the flag true, which orders the two accesses.
  std::thread::id completed_on;
  std::thread::id task_ran_on;
  sdk.initialize([&] {
    completed_on = std::this_thread::get_id();
    completed = true;
    // Posted from the worker but not run there: the task sits in the executor until the main
    // thread calls run_pending().
    sdk.executor().post([&] { task_ran_on = std::this_thread::get_id(); });
  });
  sdk.advance(0.1);
  EXPECT_FALSE(completed.load());  // 0.1 of 0.2 s: the worker cannot have been let go
  EXPECT_FALSE(sdk.initialized());
  sdk.advance(0.1);
  // advance() returns only once the completion that fell due has returned.
  ASSERT_TRUE(completed.load());
  EXPECT_TRUE(sdk.initialized());
  EXPECT_NE(completed_on, std::this_thread::get_id());
  // The callback raises its flag before it posts, so the flag alone would not prove the task is
  // queued. The count is exact because advance() waited for the callback to return.
  EXPECT_EQ(sdk.executor().pending(), 1u);
  sdk.executor().run_pending();
  EXPECT_EQ(task_ran_on, std::this_thread::get_id());
  EXPECT_TRUE(has_event("initialize_complete"));
}

TEST(AdSdkInit, ZeroDelayStillWaitsForTheNextAdvance) {
  Log log(LogLevel::off);
  AdSettings settings;
  // Even a delay that is already over needs an advance() to release the worker.
  settings.init_delay = 0;
  AdSdk sdk(log, settings);
  std::atomic<int> calls{0};
  sdk.initialize([&] { ++calls; });
  // Gives a worker released too early real time to run. Without the pause the count could be 0
  // merely because the thread had not started yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(calls.load(), 0);  // never between frames, whatever the machine's speed
  // A step of zero length is enough, since a delay of 0 is due at once.
  sdk.advance(0);
  EXPECT_EQ(calls.load(), 1);
  sdk.advance(1);
  EXPECT_EQ(calls.load(), 1);
}

TEST(AdSdkInit, DestroyedBeforeCompletionJoinsWithoutCalling) {
  Log log(LogLevel::off);
  // Lives outside the block so that it outlasts the SDK and can be read after the destructor has
  // ended the worker.
  std::atomic<int> calls{0};
  {
    AdSdk sdk(log);
    sdk.initialize([&] { ++calls; });
    // Only 0.05 of the 0.2 s has passed, so the worker is still waiting when the SDK is destroyed.
    sdk.advance(0.05);
  }
  EXPECT_EQ(calls.load(), 0);
}

TEST(AdSdkInit, AThrowingCompletionIsLoggedNotFatal) {
  Log log(LogLevel::off);
  AdSdk sdk(log);
  // An exception that escapes a thread's function ends the process through std::terminate, so
  // merely reaching the checks below shows that the SDK caught it. A failed completion still
  // counts as initialised.
  sdk.initialize([] { throw std::runtime_error("init boom"); });
  sdk.advance(1);
  EXPECT_TRUE(sdk.initialized());
  // The log level is off, yet contains() finds the line: the level does not keep lines out of the
  // searchable record.
  EXPECT_TRUE(log.contains("init boom"));
}

// --- Loads ---------------------------------------------------------------------------------

TEST_F(AdSdkTest, EveryKindLoadsInTheFrameThatReachesTheLoadDelay) {
  BannerHandle banner = sdk.create_banner(kBannerUnit, BannerSize::smart, BannerPosition::top);
  InterstitialHandle inter = sdk.create_interstitial(kInterUnit);
  sdk.load_banner(banner, AdRequest{});
  sdk.load_interstitial(inter, AdRequest{});
  int rewarded_calls = 0;
  RewardedHandle rewarded;
  // Starts with a value so that the later nullopt can only come from the callback. A default
  // optional would already be empty and prove nothing.
  std::optional<std::string> error = "unset";
  sdk.load_rewarded_interstitial(kRewardUnit, AdRequest{},
                                 [&](RewardedHandle h, std::optional<std::string> e) {
                                   ++rewarded_calls;
                                   rewarded = h;
                                   error = std::move(e);
                                 });
  frames(29);  // 0.483 s of 0.5
  EXPECT_FALSE(sdk.banner_loaded(banner));
  EXPECT_FALSE(sdk.interstitial_loaded(inter));
  EXPECT_EQ(rewarded_calls, 0);
  frames(1);  // thirty sixtieths sum to a hair under 0.5 in floating point
  EXPECT_TRUE(sdk.banner_loaded(banner));
  EXPECT_TRUE(sdk.interstitial_loaded(inter));
  EXPECT_EQ(rewarded_calls, 1);
  EXPECT_TRUE(rewarded.valid());
  EXPECT_EQ(error, std::nullopt);
  EXPECT_TRUE(sdk.rewarded_interstitial_ready(rewarded));
  // One more second, twice the load delay, to catch a callback that fires again.
  frames(60);
  EXPECT_EQ(rewarded_calls, 1);
}

TEST(AdSdkLoads, NoFillOrNoConnectionNeverLoads) {
  struct Case {
    const char* name;
    bool online;
    double fill_rate;
    const char* error;
  };
  // Each row spoils one condition and leaves the other ideal, so the error text can be tied to its
  // cause.
  const Case cases[] = {{"fill rate 0", true, 0.0, "no fill"}, {"offline", false, 1.0, "offline"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log(LogLevel::off);
    AdSettings settings;
    settings.online = c.online;
    settings.fill_rate = c.fill_rate;
    AdSdk sdk(log, settings);
    BannerHandle banner =
        sdk.create_banner(kBannerUnit, BannerSize::standard, BannerPosition::bottom_left);
    InterstitialHandle inter = sdk.create_interstitial(kInterUnit);
    std::vector<std::pair<RewardedHandle, std::optional<std::string>>> results;
    // Every step of 1.0 s outlasts the 0.5 s load delay, so one round's loads are settled before
    // the next round starts them again.
    for (int i = 0; i < 20; ++i) {
      sdk.load_banner(banner, AdRequest{});
      sdk.load_interstitial(inter, AdRequest{});
      sdk.load_rewarded_interstitial(kRewardUnit, AdRequest{},
                                     [&](RewardedHandle h, std::optional<std::string> e) {
                                       results.emplace_back(h, std::move(e));
                                     });
      sdk.advance(1.0);
      EXPECT_FALSE(sdk.banner_loaded(banner));
      EXPECT_FALSE(sdk.interstitial_loaded(inter));
    }
    // A failed rewarded load still answers, once per request, with an invalid handle and a reason.
    // Banners and interstitials have no such callback here and simply stay unloaded.
    ASSERT_EQ(results.size(), 20u);
    for (const auto& [h, e] : results) {
      EXPECT_FALSE(h.valid());
      // Comparing an optional with a plain value is false when the optional is empty, so this also
      // checks that an error was given.
      EXPECT_EQ(e, c.error);
    }
    sdk.show_interstitial(inter);
    EXPECT_FALSE(sdk.fullscreen());
  }
}

TEST(AdSdkLoads, FillDecisionsFollowTheSeed) {
  // Builds a new SDK on every call, so the fill decisions start again from the seed. The result is
  // one character per load, '1' for loaded and '0' for not, 40 in all.
  auto pattern = [](uint32_t seed) {
    Log log(LogLevel::off);
    AdSettings settings;
    settings.fill_rate = 0.5;
    settings.seed = seed;
    AdSdk sdk(log, settings);
    InterstitialHandle h = sdk.create_interstitial(kInterUnit);
    std::string out;
    for (int i = 0; i < 40; ++i) {
      sdk.load_interstitial(h, AdRequest{});
      sdk.advance(1.0);
      out += sdk.interstitial_loaded(h) ? '1' : '0';
    }
    return out;
  };
  const std::string first = pattern(7);
  EXPECT_EQ(pattern(7), first);
  // Both outcomes must occur, otherwise two equal strings could just mean that the rate of 0.5 was
  // ignored. The seeds are fixed, so these checks give the same answer on every run.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(pattern(8), first);
}

TEST_F(AdSdkTest, AReloadSupersedesTheLoadStillRunning) {
  BannerHandle banner = sdk.create_banner(kBannerUnit, BannerSize::smart, BannerPosition::top);
  sdk.load_banner(banner, AdRequest{});
  sdk.advance(0.3);
  // The second load starts at 0.3 s while offline and still succeeds at 0.8 s, after the
  // connection is back. What counts is the connection when a load falls due, not when it starts.
  sdk.set_online(false);
  sdk.load_banner(banner, AdRequest{});  // due at 0.8, and offline by then
  sdk.set_online(true);
  sdk.advance(0.2);  // the first load's time: it no longer counts
  EXPECT_FALSE(sdk.banner_loaded(banner));
  sdk.advance(0.3);
  EXPECT_TRUE(sdk.banner_loaded(banner));
}

// --- Banners -------------------------------------------------------------------------------

TEST_F(AdSdkTest, BannersShowOnceLoadedAndMoveBetweenCorners) {
  BannerHandle top = sdk.create_banner(kBannerUnit, BannerSize::smart, BannerPosition::top);
  BannerHandle large =
      sdk.create_banner("large", BannerSize::medium_rectangle, BannerPosition::top_right);
  sdk.load_banner(top, AdRequest{});
  sdk.load_banner(large, AdRequest{});
  // Hidden before its load ends: the choice is kept, so the banner is loaded at 0.5 s but stays
  // off the screen.
  sdk.hide_banner(large);
  EXPECT_TRUE(sdk.banner_visible(top));        // a new banner view is not hidden
  EXPECT_FALSE(sdk.banners()[0].on_screen());  // but has nothing to show yet

  sdk.advance(0.5);
  // The list follows creation order, which is why index 0 is the smart banner and index 1 the
  // large one.
  auto list = sdk.banners();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].handle, top);
  EXPECT_EQ(list[0].size, BannerSize::smart);
  EXPECT_TRUE(list[0].on_screen());
  EXPECT_EQ(list[1].unit, "large");
  EXPECT_FALSE(list[1].on_screen());

  // Moved while hidden, so a new position does not depend on the banner being on screen.
  sdk.set_banner_position(large, BannerPosition::bottom_left);
  sdk.show_banner(large);
  sdk.hide_banner(top);
  EXPECT_EQ(sdk.banner_position(large), BannerPosition::bottom_left);
  EXPECT_TRUE(sdk.banner_visible(large));
  EXPECT_FALSE(sdk.banner_visible(top));
  EXPECT_TRUE(has_event("create_banner large medium_rectangle top_right"));
  EXPECT_TRUE(has_event("set_banner_position large bottom_left"));
  EXPECT_TRUE(has_event("show_banner large"));
  EXPECT_TRUE(has_event(std::string("hide_banner ") + kBannerUnit));
}

// --- Full-screen ads -----------------------------------------------------------------------

TEST_F(AdSdkTest, InterstitialClosesByItselfAfterItsDurationAndSaysSoOnce) {
  InterstitialHandle h = loaded_interstitial();
  int closed = 0;
  sdk.on_interstitial_closed(h, [&] { ++closed; });
  sdk.show_interstitial(h);
  ASSERT_TRUE(sdk.fullscreen());
  EXPECT_EQ(sdk.fullscreen()->kind, FullscreenKind::interstitial);
  EXPECT_EQ(sdk.fullscreen()->unit, kInterUnit);
  EXPECT_FALSE(sdk.interstitial_loaded(h));  // one show per load
  EXPECT_TRUE(has_event(std::string("show_interstitial ") + kInterUnit));

  // 299 frames are 4.983 s of the 5 s, so the ad must still be open. Frame 300 closes it and calls
  // the handler.
  frames(299);
  EXPECT_TRUE(sdk.fullscreen());
  EXPECT_EQ(closed, 0);
  frames(1);  // five seconds
  EXPECT_FALSE(sdk.fullscreen());
  EXPECT_EQ(closed, 1);
  // Ten more seconds, long enough for a second full duration, to show that the close is reported
  // only once.
  frames(600);
  EXPECT_EQ(closed, 1);

  sdk.show_interstitial(h);  // not reloaded: nothing to show
  EXPECT_FALSE(sdk.fullscreen());
  EXPECT_TRUE(has_event(std::string("show_interstitial ") + kInterUnit + ": not loaded"));
}

TEST_F(AdSdkTest, ClosingEarlyFiresTheClosedHandlersOnce) {
  InterstitialHandle h = loaded_interstitial();
  std::vector<std::string> calls;
  sdk.on_interstitial_closed(h, [&] { calls.push_back("first"); });
  sdk.on_interstitial_closed(h, [&] { calls.push_back("second"); });
  sdk.show_interstitial(h);
  sdk.advance(1.0);
  sdk.close_fullscreen();
  // Handlers run in the order they were registered.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  sdk.close_fullscreen();
  // Goes well past the 5 s mark where the ad would have ended by itself, so a timer left running
  // after the early close would show up as extra calls.
  sdk.advance(10.0);
  EXPECT_EQ(calls.size(), 2u);
}

// What the game does after every close: destroy the shown one and load a fresh one.
TEST_F(AdSdkTest, AClosedHandlerCanReplaceItsOwnInterstitial) {
  InterstitialHandle current = loaded_interstitial();
  // Declared before it is assigned because the lambda names it, registering itself again for each
  // new interstitial.
  std::function<void()> replace;
  replace = [&] {
    // Destroys the interstitial whose own handler is running, so the SDK must be able to lose that
    // ad and its handlers in the middle of the call.
    sdk.destroy_interstitial(current);
    current = sdk.create_interstitial(kInterUnit);
    sdk.on_interstitial_closed(current, replace);
    sdk.load_interstitial(current, AdRequest{});
  };
  sdk.on_interstitial_closed(current, replace);
  InterstitialHandle first = current;
  sdk.show_interstitial(current);
  sdk.advance(5.0);
  EXPECT_NE(current, first);
  // The new load began inside the advance() that closed the old ad and gets none of that time. It
  // needs its own 0.5 s, which the next advance() supplies.
  EXPECT_FALSE(sdk.interstitial_loaded(current));
  sdk.advance(0.5);
  EXPECT_TRUE(sdk.interstitial_loaded(current));
  sdk.show_interstitial(current);
  EXPECT_TRUE(sdk.fullscreen());
}

TEST_F(AdSdkTest, ASecondFullScreenAdWaitsItsTurn) {
  InterstitialHandle a = loaded_interstitial();
  InterstitialHandle b = loaded_interstitial();
  sdk.show_interstitial(a);
  // Refused while the first ad is open. The refusal does not use up the load, so the same handle
  // can be shown after the close below.
  sdk.show_interstitial(b);
  EXPECT_TRUE(sdk.interstitial_loaded(b));  // still there for later
  EXPECT_TRUE(has_event(std::string("show_interstitial ") + kInterUnit + ": another ad is open"));
  sdk.close_fullscreen();
  sdk.show_interstitial(b);
  EXPECT_TRUE(sdk.fullscreen());
}

TEST_F(AdSdkTest, RewardComesOnceAfterTheFullVideoAndTheHandleShowsOnlyOnce) {
  RewardedHandle h = loaded_rewarded();
  ASSERT_TRUE(h.valid());
  std::vector<Reward> rewards;
  sdk.show_rewarded_interstitial(h, [&](Reward r) { rewards.push_back(r); });
  ASSERT_TRUE(sdk.fullscreen());
  EXPECT_EQ(sdk.fullscreen()->kind, FullscreenKind::rewarded_interstitial);
  // Showing uses the handle up at once, before the video has finished.
  EXPECT_FALSE(sdk.rewarded_interstitial_ready(h));
  // 4.9 of 5 s: nothing is paid for a nearly complete video.
  sdk.advance(4.9);
  EXPECT_TRUE(rewards.empty());
  sdk.advance(0.1);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].type, "Reward");
  EXPECT_EQ(rewards[0].amount, 10);
  EXPECT_FALSE(sdk.fullscreen());

  sdk.show_rewarded_interstitial(h, [&](Reward r) { rewards.push_back(r); });
  EXPECT_FALSE(sdk.fullscreen());
  sdk.advance(10);
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(
      has_event(std::string("show_rewarded_interstitial ") + kRewardUnit + ": already shown"));
}

TEST_F(AdSdkTest, ClosingARewardedVideoEarlyEarnsNothing) {
  RewardedHandle h = loaded_rewarded();
  int rewards = 0;
  sdk.show_rewarded_interstitial(h, [&](Reward) { ++rewards; });
  // Closes at 2 of 5 s, then runs far past the original end so that a late reward would be
  // counted.
  sdk.advance(2.0);
  sdk.close_fullscreen();
  sdk.advance(10.0);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(sdk.fullscreen());
}

TEST_F(AdSdkTest, AThrowingCallbackDoesNotStopTheOthers) {
  InterstitialHandle h = loaded_interstitial();
  int after = 0;
  // The throwing handler is registered first, so the second one runs only if the failure is
  // contained for each handler separately.
  sdk.on_interstitial_closed(h, [] { throw std::runtime_error("handler boom"); });
  sdk.on_interstitial_closed(h, [&] { ++after; });
  sdk.show_interstitial(h);
  sdk.advance(5.0);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.contains("handler boom"));
}

// --- Handles -------------------------------------------------------------------------------

TEST_F(AdSdkTest, DestroyedAndUnknownHandlesDoNothing) {
  BannerHandle banner = sdk.create_banner(kBannerUnit, BannerSize::smart, BannerPosition::top);
  InterstitialHandle inter = sdk.create_interstitial(kInterUnit);
  // Made before the other two loads start, because it advances the clock by a load delay and would
  // let them finish before they are destroyed.
  RewardedHandle rewarded = loaded_rewarded();
  sdk.load_banner(banner, AdRequest{});
  sdk.load_interstitial(inter, AdRequest{});
  int closed = 0;
  sdk.on_interstitial_closed(inter, [&] { ++closed; });
  sdk.destroy_banner(banner);
  sdk.destroy_interstitial(inter);
  sdk.destroy_rewarded_interstitial(rewarded);
  sdk.advance(1.0);  // the loads of destroyed ads come to nothing

  // Three kinds of dead handle: one destroyed, one default and one with an id that was not handed
  // out here. All of them must be ignored by setters and read as hidden, unloaded and without a
  // position.
  for (BannerHandle b : {banner, BannerHandle{}, BannerHandle{999}}) {
    sdk.load_banner(b, AdRequest{});
    sdk.show_banner(b);
    sdk.hide_banner(b);
    sdk.set_banner_position(b, BannerPosition::bottom);
    sdk.destroy_banner(b);
    EXPECT_FALSE(sdk.banner_visible(b));
    EXPECT_FALSE(sdk.banner_loaded(b));
    EXPECT_EQ(sdk.banner_position(b), std::nullopt);
  }
  for (InterstitialHandle i : {inter, InterstitialHandle{}, InterstitialHandle{999}}) {
    sdk.load_interstitial(i, AdRequest{});
    sdk.on_interstitial_closed(i, [&] { ++closed; });
    sdk.show_interstitial(i);
    sdk.destroy_interstitial(i);
    EXPECT_FALSE(sdk.interstitial_loaded(i));
  }
  for (RewardedHandle r : {rewarded, RewardedHandle{}, RewardedHandle{999}}) {
    // A reward callback is passed even though nothing can be shown, so that a call made later,
    // during the final advance(), fails the test.
    sdk.show_rewarded_interstitial(r, [](Reward) { FAIL() << "no reward from a dead handle"; });
    sdk.destroy_rewarded_interstitial(r);
    EXPECT_FALSE(sdk.rewarded_interstitial_ready(r));
  }
  sdk.advance(10.0);
  EXPECT_TRUE(sdk.banners().empty());
  EXPECT_FALSE(sdk.fullscreen());
  EXPECT_EQ(closed, 0);
  // With no ad behind the handle there is no unit to print, so the event names the id instead.
  EXPECT_TRUE(has_event("show_banner #999 unknown"));
}

// A banner id never names an interstitial: ids are unique across kinds.
TEST_F(AdSdkTest, HandlesOfOneKindNeverReachAnother) {
  BannerHandle banner = sdk.create_banner(kBannerUnit, BannerSize::smart, BannerPosition::top);
  InterstitialHandle inter = sdk.create_interstitial(kInterUnit);
  // Wraps the banner's number in an interstitial handle, and the next line does the reverse. If
  // both kinds were counted separately, such a number could hit a real ad and load it.
  sdk.load_interstitial(InterstitialHandle{banner.id}, AdRequest{});
  sdk.load_banner(BannerHandle{inter.id}, AdRequest{});
  sdk.advance(1.0);
  EXPECT_FALSE(sdk.banner_loaded(banner));
  EXPECT_FALSE(sdk.interstitial_loaded(inter));
}

TEST_F(AdSdkTest, DestroyingTheShownInterstitialSilencesItsCloseButTheScreenStillEnds) {
  InterstitialHandle h = loaded_interstitial();
  int closed = 0;
  sdk.on_interstitial_closed(h, [&] { ++closed; });
  sdk.show_interstitial(h);
  // Removes the ad and its handlers but not the open screen, which keeps its own time and ends at
  // 5 s.
  sdk.destroy_interstitial(h);
  EXPECT_TRUE(sdk.fullscreen());
  sdk.advance(5.0);
  EXPECT_FALSE(sdk.fullscreen());
  EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace hollyfen
