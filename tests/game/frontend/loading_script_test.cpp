/*
 * Follows a loading screen from its first frame until the requested scene replaces it, along with
 * the bar, the log and the banners shown meanwhile. Some tests let frames run, so that the script
 * starts the load and watches it itself; others call show_load_state directly with chosen values
 * before any frame has run. The Loading fixture provides the scenes to move between, and the
 * advertising objects are part of the scenes because the script switches banners through
 * AdsManager.
 */
#include "game/frontend/loading_script.h"

#include <string>

#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "platform/ads/ads.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

constexpr const char* kAds = R"({ "id": "ads", "name": "Ads", "components": [
    { "type": "AdUnits", "ADNET_BANNER": "top", "ADNET_BANNER_LOADING": "loading",
      "ADNET_SUCCESSSBANNER": "large" },
    { "type": "AdsManager" } ] })";

// The loading screen: a canvas with a bar, and the script that loads `scene`.
std::string loading_scene(const std::string& scene) {
  // The scene name is spliced between two raw strings and lands inside the quotes of sceneToLoad,
  // so it must not contain characters that JSON would need escaped.
  return std::string(R"({ "objects": [ )") + kAds + R"(,
    { "id": "screen", "name": "LoadingScreen", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "bar", "name": "Bar", "components": [
        { "type": "Image", "fillMethod": "horizontal", "fillAmount": 0.25 } ] } ] },
    { "id": "loader", "name": "Loader", "components": [
      { "type": "LoadingScript", "loadingObj": "@screen", "loadingFiller": "@bar",
        "sceneToLoad": ")" +
         scene + R"(" } ] } ] })";
}

struct Loading {
  World w;
  Loading() {
    w.runtime().content()->set_scenes({"Start", "Loading", "Gameplay"});
    w.write_file("scenes/Gameplay.json", R"({ "objects": [ { "id": "hub", "name": "Hub" } ] })");
    w.write_file("scenes/Start.json", std::string(R"({ "objects": [ )") + kAds + "] }");
    w.write_file("scenes/Loading.json", loading_scene("Gameplay"));
  }
  std::string scene_name() { return w.runtime().scenes().active_scene_name(); }
  float bar() { return w.component<Image>("bar")->fillAmount; }
  AdSdk& sdk() { return w.runtime().service<Ads>().sdk(); }
  AdsManager& ads() { return *AdsManager::instance(w.runtime()); }
};

TEST(LoadingScript, LoadsTheGameplaySceneInTheBackgroundAndLogsWhenDone) {
  Loading l;
  l.w.time().set_scale(0.0f);  // a level left paused
  ASSERT_TRUE(l.w.load(loading_scene("Gameplay"))) << l.w.error_text();
  l.w.step();
  EXPECT_EQ(l.w.time().time_scale(), 1.0f);
  EXPECT_EQ(l.scene_name(), "fixture") << "the load runs in the background";
  // 0.25 is the fillAmount written in the scene, so any other value proves that the script has set
  // the bar.
  EXPECT_NE(l.bar(), 0.25f) << "the bar shows the load's progress from the first frame";
  EXPECT_FALSE(l.w.log().contains("loading is complete"));
  l.w.step();
  EXPECT_TRUE(l.w.log().contains("loading is complete"));
  EXPECT_EQ(l.scene_name(), "Gameplay");
  EXPECT_NE(l.w.by_id("hub"), nullptr);
}

TEST(LoadingScript, LoadingBannersCoverExactlyTheLifeOfTheLoadingScene) {
  Loading l;
  // Begins in a scene with only the advertising objects, because banners need time to load and the
  // loading screen lasts too few frames for that.
  ASSERT_TRUE(l.w.load(std::string(R"({ "objects": [ )") + kAds + "] }"));
  l.w.run_for(1.5);  // the banners have loaded
  ASSERT_TRUE(l.sdk().banner_loaded(l.ads().bannerViewLoading));
  l.w.runtime().scenes().load("Loading");
  // A load requested from the scene manager takes effect in the next frame, and the new scene's
  // scripts start in the one after it.
  l.w.step(2);  // loaded, then its first frame
  ASSERT_EQ(l.scene_name(), "Loading");
  EXPECT_TRUE(l.sdk().banner_visible(l.ads().bannerViewLoading));
  EXPECT_TRUE(l.sdk().banner_visible(l.ads().SuccessBannerView));
  EXPECT_EQ(l.sdk().banner_position(l.ads().SuccessBannerView), BannerPosition::top_right);
  EXPECT_FALSE(l.sdk().banner_visible(l.ads().bannerView));
  // One more frame finishes the background load. Leaving the scene must hide both loading banners
  // and restore the top one, which was hidden while they were up.
  l.w.step();
  ASSERT_EQ(l.scene_name(), "Gameplay");
  EXPECT_FALSE(l.sdk().banner_visible(l.ads().bannerViewLoading));
  EXPECT_FALSE(l.sdk().banner_visible(l.ads().SuccessBannerView));
  EXPECT_TRUE(l.sdk().banner_visible(l.ads().bannerView)) << "the top banner is back";
}

TEST(LoadingScript, TheBarFollowsTheProgressBelowPointNineAndIsFullFromThere) {
  Loading l;
  ASSERT_TRUE(l.w.load(loading_scene("Gameplay")));
  auto* script = l.w.component<LoadingScript>("loader");
  const struct {
    float progress;
    float bar;
  } cases[] = {{0.0f, 0.0f}, {0.3f, 0.3f}, {0.89f, 0.89f}, {0.9f, 1.0f}, {0.95f, 1.0f}};
  // Below 0.9 the bar copies the progress, so 0.89 stays 0.89; from 0.9 on it jumps to 1, and 0.95
  // does not pull it back. The call returns false throughout because the load is not yet done.
  for (const auto& c : cases) {
    EXPECT_FALSE(script->show_load_state(c.progress, false));
    EXPECT_FLOAT_EQ(l.bar(), c.bar) << "progress " << c.progress;
  }
}

TEST(LoadingScript, ALoadDoneAtTheFirstLookRemovesTheScreenWithoutSettingTheBar) {
  Loading l;
  ASSERT_TRUE(l.w.load(loading_scene("Gameplay")));
  auto* script = l.w.component<LoadingScript>("loader");
  // A Ref turns null when its object is destroyed, whereas a plain pointer would be left dangling
  // by the step below.
  Ref<Image> bar = l.w.component<Image>("bar");
  // The done flag outranks the progress: with 0.4 and true the call reports completion and leaves
  // the bar at its 0.25.
  EXPECT_TRUE(script->show_load_state(0.4f, true));
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  EXPECT_TRUE(l.w.log().contains("loading is complete"));
  l.w.step();
  EXPECT_FALSE(bar) << "destroyed with the screen at the end of the frame";
}

TEST(LoadingScript, AFailedLoadIsNotReportedAsCompleteAndTheScreenStays) {
  Loading l;
  ASSERT_TRUE(l.w.load(loading_scene("NoSuchScene")));
  // A successful load needs two frames, so three leave room for a late completion message or scene
  // change to show up.
  l.w.step(3);
  EXPECT_FALSE(l.w.log().contains("loading is complete"));
  EXPECT_TRUE(l.w.log().contains("loading of \"NoSuchScene\" failed"));
  EXPECT_NE(l.w.by_id("screen"), nullptr);
  EXPECT_EQ(l.scene_name(), "fixture");
}

}  // namespace
}  // namespace hollyfen
