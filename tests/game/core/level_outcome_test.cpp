// The end of a level: rating prompt or success, the success and failure routines, the catching
// count, the ways out with their stored progress, pause, the rewarded coins and the shortcuts.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/ads/ads_manager.h"
#include "game/core/cl_progress.h"
#include "game/core/game_manager.h"
#include "game/core/success.h"
#include "game/core/success_banner.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/ads.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// A gameplay scene loaded at one level and stepped by one frame, with short queries for what the
// tests look at. The world owns the objects, so gm is valid only while that scene stays loaded.
struct Outcome {
  World w;
  GameManager* gm = nullptr;

  // The coins are stored between loading and the first step, so whatever runs in that frame
  // already sees them. The scene is taken by value, which lets a test pass one it has changed.
  explicit Outcome(int level, int coins = 0, GameplayScene scene = GameplayScene()) {
    EXPECT_TRUE(scene.load_into(w, level)) << w.error_text();
    w.prefs().set_int("TotalCoins", coins);
    w.step();
    gm = w.component<GameManager>("gm");
  }
  // Asks about the whole chain of parents: an object that is itself switched on still counts as
  // off while a parent is off.
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
  float scale() { return w.time().time_scale(); }
  std::string scene_name() { return w.runtime().scenes().active_scene_name(); }
  // Asks the SDK whether the advertisement is visible, not whether a panel is on. With no ads
  // manager the answer is false.
  bool large_banner_shown() {
    AdsManager* ads = AdsManager::instance(w.runtime());
    return ads && w.runtime().service<Ads>().sdk().banner_visible(ads->SuccessBannerView);
  }
};

struct RatingCase {
  int level;
  bool rated;
  bool prompt;
};

class LevelCompleteRating : public ::testing::TestWithParam<RatingCase> {};

// The prompt holds back the payment: where it appears the balance is still 0 a frame later,
// otherwise the 20 coins are already stored. Level 0 divides by five yet must not prompt, and
// neither must level 10 once rated.
TEST_P(LevelCompleteRating, PromptsOnEveryFifthLevelUntilRated) {
  const RatingCase& c = GetParam();
  Outcome o(c.level);
  // Stored after the first frame, so LevelComplete has to respect a rating made while the level
  // was running.
  if (c.rated) o.w.prefs().set_int("Rated", 1);
  o.gm->LevelComplete();
  o.w.step();
  EXPECT_EQ(o.on("rate"), c.prompt);
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), c.prompt ? 0 : 20);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCompleteRating,
                         ::testing::Values(RatingCase{10, false, true}, RatingCase{5, false, true},
                                           RatingCase{35, false, true}, RatingCase{10, true, false},
                                           RatingCase{11, false, false},
                                           RatingCase{0, false, false},
                                           RatingCase{39, false, false}));

// Follows one success along its timeline. The payment and the camera change happen within the
// call, the popup comes after about 2 s, the large banner is visible by 2.7 s and time stands
// still by 7.1 s.
TEST(LevelOutcome, SuccessPaysTwentyShowsThePanelAndFreezesTime) {
  Outcome o(4, 30);
  // Both interfaces are switched on first, so that finding the pause button and joystick off below
  // shows that the success hid them.
  o.gm->GuiOn();
  o.gm->CharacterControls();
  o.gm->LevelComplete();
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 50);
  EXPECT_EQ(o.gm->TotalCoins, 50);
  EXPECT_EQ(o.w.component<Text>("coins")->text, "50");
  EXPECT_TRUE(o.on("successCam"));
  EXPECT_FALSE(o.on("mainCam"));
  EXPECT_FALSE(o.on("pauseBtn"));
  EXPECT_FALSE(o.on("joystick"));
  o.w.run_for(1.9);
  EXPECT_FALSE(o.on("popup"));
  o.w.run_for(0.2);
  EXPECT_TRUE(o.on("popup"));
  EXPECT_TRUE(o.on("win"));
  EXPECT_TRUE(o.on("successBanner"));
  EXPECT_FALSE(o.on("carCam"));
  // Time still runs while the panel is up; the freeze comes later, leaving the delayed steps time
  // to happen.
  EXPECT_FLOAT_EQ(o.scale(), 1.0f);
  o.w.run_for(0.6);
  EXPECT_TRUE(o.large_banner_shown());
  o.w.run_for(4.4);
  EXPECT_FLOAT_EQ(o.scale(), 0.0f);
}

// Every payer adds to the balance stored at that moment, never to a copy read earlier.
TEST(LevelOutcome, CoinsFromTheWinAndTheFreeVideoAddUp) {
  struct Case {
    const char* what;
    bool video_first;
  };
  for (const Case& c : {Case{"win, then free coins", false}, Case{"free coins, then win", true}}) {
    SCOPED_TRACE(c.what);
    Outcome o(4, 30);
    if (c.video_first) o.gm->CoinsGranted();
    o.gm->LevelComplete();
    o.w.step();
    if (!c.video_first) o.gm->CoinsGranted();
    o.w.run_for(1.0);
    // 30 at the start, 20 for the win and 50 for the video make 100 in either order. A payer using
    // a stale copy would lose the other's share and end at 50 or 80.
    EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 100);
    EXPECT_EQ(o.gm->TotalCoins, 100);
    EXPECT_EQ(o.w.component<Text>("coins")->text, "100");
  }
}

TEST(LevelOutcome, CoinsStoredBySomeoneElseDuringTheLevelAreKept) {
  Outcome o(4, 30);
  o.w.prefs().set_int("TotalCoins", 130);  // e.g. a purchase refunded, another payer
  o.gm->LevelComplete();
  // 130 + 20. Paying from the 30 that was there when the level began would store 50 and wipe out
  // the other 100.
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 150);
  EXPECT_EQ(o.gm->TotalCoins, 150);
}

// The second call comes while the first success is still playing out, and the run then goes on
// past the freeze. 30 + 20 = 50 must stand; a second payment would give 70.
TEST(LevelOutcome, SuccessTwiceStoresTheSameCoins) {
  Outcome o(4, 30);
  o.gm->LevelComplete();
  o.w.run_for(0.5);
  o.gm->LevelComplete();
  o.w.run_for(8.0);
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 50);
}

// The ad calls around the end of a level, the pause and the way home, as the SDK saw them.
TEST(LevelOutcome, AdsAtSuccessPauseResumeAndHome) {
  // One action on the manager, how long to run afterwards, and the calls expected from it. The
  // actions are lambdas without captures, so they convert to plain function pointers.
  struct Case {
    const char* what;
    void (*act)(GameManager&);
    double seconds;
    std::vector<std::string> calls;  // in this order, among the SDK's calls
  };
  const Case cases[] = {
      {"success",
       [](GameManager& gm) { gm.LevelComplete(); },
       3.5,
       {"hide_banner test-ADNET_BANNER", "show_banner test-ADNET_SUCCESSSBANNER",
        "show_interstitial test-ADNET_INTERSITIAL_HIGH"}},
      {"pause",
       [](GameManager& gm) { gm.PauseMenu(); },
       0.0,
       {"show_interstitial test-ADNET_INTERSITIAL_LOW", "hide_banner test-ADNET_BANNER",
        "set_banner_position test-ADNET_SUCCESSSBANNER bottom_left",
        "show_banner test-ADNET_SUCCESSSBANNER"}},
      {"resume",
       [](GameManager& gm) {
         gm.PauseMenu();
         gm.Resume();
       },
       0.0,
       {"hide_banner test-ADNET_SUCCESSSBANNER", "show_banner test-ADNET_BANNER"}},
      {"home",
       [](GameManager& gm) { gm.Home(); },
       0.0,
       {"show_interstitial test-ADNET_INTERSITIAL_LOW"}},
      {"home after success",
       [](GameManager& gm) { gm.HomeSuccess(); },
       0.0,
       {"show_interstitial test-ADNET_INTERSITIAL_LOW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome o(4);
    o.w.run_for(3.0);  // the SDK is initialised and the ads have loaded
    AdSdk& sdk = o.w.runtime().service<Ads>().sdk();
    // Drops the calls made while starting up and loading, so that a banner shown then can't be
    // mistaken for one shown by the action.
    sdk.clear_events();
    c.act(*o.gm);
    o.w.run_for(c.seconds);
    const std::vector<std::string> events = sdk.events();
    std::string seen;
    for (const auto& e : events) seen += e + "\n";
    auto at = events.begin();
    for (const std::string& call : c.calls) {
      // Each search starts from the previous match, so the listed calls must appear in this order,
      // while other SDK calls may stand between them.
      at = std::find(at, events.end(), call);
      // A missing call ends the whole test, since the next search would otherwise start from the
      // end of the list. The message prints every event seen.
      ASSERT_NE(at, events.end()) << "no " << call << " (in order) among:\n" << seen;
    }
  }
}

// Level 11 is an exception to the camera change that level 4 makes on success: the main camera
// stays on.
TEST(LevelOutcome, LevelElevenKeepsTheMainCamera) {
  Outcome o(11);
  o.gm->LevelComplete();
  o.w.step();
  EXPECT_TRUE(o.on("mainCam"));
  EXPECT_FALSE(o.on("successCam"));
}

// Level 39 uses its own panel in place of the usual one. The panel is up at 2.1 s, its text
// follows by 3.1 s, and time is frozen by 7.3 s.
TEST(LevelOutcome, LastLevelShowsTheClosingPanelAndItsTextASecondLater) {
  Outcome o(39);
  o.gm->LevelComplete();
  o.w.run_for(2.1);
  EXPECT_TRUE(o.on("winEnd"));
  EXPECT_FALSE(o.on("win"));
  EXPECT_FALSE(o.on("winEndText"));
  o.w.run_for(1.0);
  EXPECT_TRUE(o.on("winEndText"));
  o.w.run_for(4.2);
  EXPECT_FLOAT_EQ(o.scale(), 0.0f);
  EXPECT_FALSE(o.large_banner_shown());  // the closing panel has no banner advertisement
}

// Level 17 is a car level, so the circle starts from the car camera; level 18 is not, and starts
// from the main camera. Turning about the target keeps the distance to it, so equal distances and
// a small shift together identify the starting camera.
TEST(LevelOutcome, SuccessCameraStartsAtTheCarCameraInCarLevels) {
  for (int level : {17, 18}) {
    Outcome o(level);
    o.gm->LevelComplete();
    o.w.step();
    const glm::vec3 from = o.w.by_id(level == 17 ? "carCam" : "mainCam")->transform().position();
    const glm::vec3 at = o.w.by_id("successCam")->transform().position();
    // One frame of orbit has turned it a third of a degree about the target.
    EXPECT_NEAR(glm::length(at - glm::vec3(0, 0, 10)), glm::length(from - glm::vec3(0, 0, 10)),
                1e-3f)
        << level;
    EXPECT_LT(glm::length(at - from), 0.2f) << level;
  }
}

TEST(Success, TheCarLevelsAreExactlyTheDrivingLevels) {
  const std::set<int> car = {17, 27, 28, 29, 31, 32, 36, 39};
  // The range runs past both ends of the levels, so -1 and 40 must also be answered with false.
  for (int level = -1; level <= 40; ++level) {
    EXPECT_EQ(Success::is_car_level(level), car.count(level) == 1) << "level " << level;
  }
}

TEST(LevelOutcome, SuccessCameraCirclesTheLevelsTargetAtTwentyDegreesASecond) {
  Outcome o(4);
  o.gm->LevelComplete();
  o.w.step();
  Transform& cam = o.w.by_id("successCam")->transform();
  const glm::vec3 target(0, 0, 10);
  const glm::vec3 a = cam.position() - target;
  o.w.run_for(1.0);
  const glm::vec3 b = cam.position() - target;
  // The angle is measured on the ground plane, from x and z alone, so the camera's height doesn't
  // distort it. The height is checked separately and must stay the same.
  const float degrees = glm::degrees(std::acos(
      glm::dot(glm::normalize(glm::vec2(a.x, a.z)), glm::normalize(glm::vec2(b.x, b.z)))));
  EXPECT_NEAR(degrees, 20.0f, 0.5f);
  EXPECT_NEAR(b.y, a.y, 1e-4f);
  // It keeps looking at the target.
  EXPECT_GT(glm::dot(cam.forward(), glm::normalize(-b)), 0.999f);
}

TEST(LevelOutcome, IndoorsTheSuccessCameraStaysInsideTheRoomWhileItCircles) {
  // A room of walls 5 m across round the target; the circle (from the main camera's place)
  // runs through them, the camera stays inside and keeps circling and looking at the target.
  GameplayScene scene;
  const glm::vec3 target(0, 0, 10);
  struct Side {
    const char* id;
    glm::vec3 at;
    glm::vec3 size;
  };
  // The walls' centres lie 2.6 m from the target and they are 0.2 m thick, so their inner faces
  // are at 2.5 m, the limit checked below. At 5.4 m long they meet at the corners and leave no gap
  // for the camera to slip through.
  const Side sides[] = {{"west", {-2.6f, 4, 0}, {0.2f, 8, 5.4f}},
                        {"east", {2.6f, 4, 0}, {0.2f, 8, 5.4f}},
                        {"south", {0, 4, -2.6f}, {5.4f, 8, 0.2f}},
                        {"north", {0, 4, 2.6f}, {5.4f, 8, 0.2f}}};
  for (const Side& side : sides) {
    const glm::vec3 p = target + side.at;
    scene.add({{"id", side.id},
               {"name", side.id},
               {"tag", "Wall"},
               {"transform", {{"position", {p.x, p.y, p.z}}}},
               {"components",
                nlohmann::json::array({{{"type", "BoxCollider"},
                                        {"size", {side.size.x, side.size.y, side.size.z}}}})}});
  }
  Outcome o(4, 0, scene);
  o.gm->LevelComplete();
  o.w.step();
  Transform& cam = o.w.by_id("successCam")->transform();
  float turned = 0.0f;
  glm::vec2 last =
      glm::normalize(glm::vec2(cam.position().x - target.x, cam.position().z - target.z));
  // 24 steps of 0.25 s make 6 s. The turn is added up from steps of about 5 degrees because the
  // angle between two directions can't exceed 180 and has no sign, so one measurement from start
  // to end could hide a detour or a reversal.
  for (int i = 0; i < 24; ++i) {
    o.w.run_for(0.25);
    const glm::vec3 p = cam.position() - target;
    SCOPED_TRACE(i);
    EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 2.5f) << p.x << ", " << p.z;
    EXPECT_GT(glm::dot(cam.forward(), glm::normalize(-p)), 0.999f);
    const glm::vec2 now = glm::normalize(glm::vec2(p.x, p.z));
    // Rounding can lift the dot product of two unit vectors slightly above 1, where acos returns
    // NaN and would spoil the sum; the clamp prevents it.
    turned += glm::degrees(std::acos(std::clamp(glm::dot(last, now), -1.0f, 1.0f)));
    last = now;
  }
  EXPECT_NEAR(turned, 120.0f, 3.0f);  // 6 s at 20 degrees a second, seen from the pulled-in places
}

// Failure keeps the same pace as success, with the panel after about 2 s and the freeze by 6.1 s,
// but pays nothing.
TEST(LevelOutcome, FailureShowsThePanelAndFreezesTime) {
  Outcome o(22);
  o.gm->failLevel();
  o.w.run_for(1.9);
  EXPECT_FALSE(o.on("loose"));
  o.w.run_for(0.2);
  EXPECT_TRUE(o.on("loose"));
  EXPECT_TRUE(o.on("popup"));
  o.w.run_for(4.0);
  EXPECT_FLOAT_EQ(o.scale(), 0.0f);
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 0);
}

// The text counts every catch, but only the second one wins. The panel hides itself again within
// 2.05 s, so the next catch has to bring it back.
TEST(LevelOutcome, CatchingTwoKidsWinsAndAThirdStartsNothing) {
  Outcome o(20, 10);
  o.gm->CatchKids();
  EXPECT_TRUE(o.on("caughtPanel"));
  EXPECT_EQ(o.w.component<Text>("caughtText")->text, "You have Caught 1 Kids out of 2");
  o.w.run_for(2.05);
  EXPECT_FALSE(o.on("caughtPanel"));
  o.gm->CatchKids();
  EXPECT_EQ(o.w.component<Text>("caughtText")->text, "You have Caught 2 Kids out of 2");
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 30);  // success straight away, no rating prompt
  EXPECT_FALSE(o.on("rate"));
  // 99 serves as a marker: a third catch that started another success would change it, for example
  // to 119.
  o.w.prefs().set_int("TotalCoins", 99);
  o.gm->CatchKids();
  EXPECT_EQ(o.w.component<Text>("caughtText")->text, "You have Caught 3 Kids out of 2");
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 99);
}

// A level left after winning, with the stored progress before and after. home chooses between
// HomeSuccess and NextLevel.
struct ProgressCase {
  const char* name;
  int level;
  int saved_before;
  bool home;
  int level_after;
  int saved_after;
  const char* scene;
};

class LevelProgress : public ::testing::TestWithParam<ProgressCase> {};

// Both ways out move Level on by one and differ only in the scene they open. SavedLevel must not
// fall: replaying 10 with 14 saved gives Level 11 and keeps 14, while winning 14 raises both to
// 15.
TEST_P(LevelProgress, LeavingAWonLevelStoresProgress) {
  const ProgressCase& c = GetParam();
  Outcome o(c.level);
  o.w.prefs().set_int("SavedLevel", c.saved_before);
  if (c.home) {
    o.gm->HomeSuccess();
  } else {
    o.gm->NextLevel();
  }
  o.w.step();
  EXPECT_EQ(o.w.prefs().get_int("Level"), c.level_after);
  EXPECT_EQ(o.w.prefs().get_int("SavedLevel"), c.saved_after);
  EXPECT_EQ(o.scene_name(), c.scene);
  // The log line is tied to SavedLevel rising, so a replay must not write it.
  EXPECT_EQ(o.w.log().contains("Proceed to Level " + std::to_string(c.level_after)),
            c.saved_after != c.saved_before);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, so the names must have no spaces and must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgress,
    ::testing::Values(ProgressCase{"ReplayKeepsSaved", 10, 14, false, 11, 14, "Loading"},
                      ProgressCase{"CurrentRaisesSaved", 14, 14, false, 15, 15, "Loading"},
                      ProgressCase{"LastLevelHome", 39, 39, true, 40, 40, "MainMenu"},
                      ProgressCase{"HomeRaisesSaved", 3, 3, true, 4, 4, "MainMenu"}),
    [](const auto& info) { return info.param.name; });

// Restart passes through the same Loading scene as NextLevel, so the unchanged Level is what makes
// it open level 7 again rather than 8.
TEST(LevelOutcome, RestartAndHomeStoreNoProgress) {
  {
    Outcome o(7);
    o.w.prefs().set_int("SavedLevel", 7);
    o.gm->Restart();
    o.w.step();
    EXPECT_EQ(o.scene_name(), "Loading");
    EXPECT_EQ(o.w.prefs().get_int("Level"), 7);
    EXPECT_EQ(o.w.prefs().get_int("SavedLevel"), 7);
  }
  {
    Outcome o(7);
    o.gm->Home();
    o.w.step();
    EXPECT_EQ(o.scene_name(), "MainMenu");
    EXPECT_EQ(o.w.prefs().get_int("Level"), 7);
  }
}

TEST(LevelOutcome, LeavingTheGameplaySceneHidesTheSuccessBanner) {
  Outcome o(4);
  o.gm->LevelComplete();
  o.w.run_for(3.5);
  // The banner must really be up first; otherwise finding it hidden after the scene change would
  // prove nothing.
  ASSERT_TRUE(o.large_banner_shown());
  o.gm->NextLevel();
  o.w.step(2);
  EXPECT_EQ(o.scene_name(), "Loading");
  EXPECT_FALSE(o.large_banner_shown());
}

// No frame is stepped between the calls and the checks, so both must take effect at once and not
// wait for an update that frozen time might hold back.
TEST(LevelOutcome, PauseFreezesTimeAndResumeRestoresIt) {
  Outcome o(4);
  o.gm->PauseMenu();
  EXPECT_TRUE(o.on("pause"));
  EXPECT_TRUE(o.on("popup"));
  EXPECT_FLOAT_EQ(o.scale(), 0.0f);
  o.gm->Resume();
  EXPECT_FALSE(o.on("pause"));
  EXPECT_FALSE(o.on("popup"));
  EXPECT_FLOAT_EQ(o.scale(), 1.0f);
}

TEST(LevelOutcome, RewardedCoinsAndTheNoVideoPopup) {
  Outcome o(4, 40);
  o.gm->CoinsGranted();
  // active_self looks at the object's own switch, so the result doesn't depend on whether the
  // panel around it is open.
  EXPECT_TRUE(o.w.by_id("coinsGiven")->active_self());
  EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 90);
  EXPECT_EQ(o.gm->TotalCoins, 90);
  EXPECT_EQ(o.w.component<Text>("coins")->text, "90");
  o.gm->VideoNotAvailable();
  EXPECT_TRUE(o.w.by_id("notAvail")->active_self());
  o.gm->VideoNotAvailable_Ok();
  EXPECT_FALSE(o.w.by_id("notAvail")->active_self());
}

// A key press is acted on in the following frame, hence the steps. N pays 10 + 20 = 30 like an
// ordinary win; L needs a second frame before the new scene is the active one.
TEST(LevelOutcome, ShortcutsWinWithNAndOpenTheLevelSelectionWithL) {
  {
    Outcome o(4, 10);
    o.w.runtime().service<Input>().press_key(Key::n);
    o.w.step();
    EXPECT_EQ(o.w.prefs().get_int("TotalCoins"), 30);
    EXPECT_TRUE(o.on("successCam"));
  }
  {
    Outcome o(4);
    o.w.runtime().service<Input>().press_key(Key::l);
    o.w.step(2);
    EXPECT_EQ(o.scene_name(), "LevelSelector");
  }
}

// One world loads the scene five times, so the position in the banner list has to outlive the
// scene's objects. With three banners it wraps round: 0, 1, 2, 0, 1.
TEST(SuccessBanner, EachSuccessOfARunShowsTheNextBanner) {
  World w;
  w.set_assets(GameplayScene::assets());
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    GameplayScene scene;
    // The banner and its popup are switched on in the scene data, so the banner picks its picture
    // in the first frame without a level having to be won.
    scene.object("successBanner")["active"] = true;
    scene.object("popup")["active"] = true;
    ASSERT_TRUE(w.load(scene.data().dump())) << w.error_text();  // a new gameplay scene, same run
    w.step();
    shown.push_back(w.component<Image>("successBanner")->sprite.name);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"banner0", "banner1", "banner2", "banner0", "banner1"}));
  w.component<SuccessBanner>("successBanner")->BannerLink();
  ASSERT_FALSE(w.runtime().device().opened_urls().empty());
  // The link is the banner on screen: the fifth showed banner 1.
  EXPECT_EQ(w.runtime().device().opened_urls().back(), "market://details?id=com.b");
}

}  // namespace
}  // namespace hollyfen
