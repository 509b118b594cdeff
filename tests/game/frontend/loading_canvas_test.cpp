/*
 * Runs the splash scene on simulated time and checks that its bar fills at a steady rate, after
 * which the MainMenu scene replaces it. The Splash fixture supplies an empty MainMenu, so the
 * change of scene has a target.
 */
#include "game/frontend/loading_canvas.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene_manager.h"
#include "platform/ui/image.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

constexpr const char* kSplash = R"({ "objects": [
  { "id": "canvas", "name": "Splash", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "bar", "name": "Bar", "components": [
      { "type": "Image", "fillMethod": "horizontal", "fillAmount": 0.7 } ] } ] },
  { "id": "timer", "name": "Timer", "components": [ { "type": "LoadingCanvas", "FillImage": "@bar" } ] } ] })";

struct Splash {
  World w;
  Splash() {
    w.runtime().content()->set_scenes({"MainMenu"});
    w.write_file("scenes/MainMenu.json", R"({ "objects": [] })");
  }
  std::string scene_name() { return w.runtime().scenes().active_scene_name(); }
  // The bar of the splash scene, or null once another scene has replaced it.
  Image* bar() { return w.component<Image>("bar"); }
};

TEST(LoadingCanvas, FillsInAboutEightPointThreeSecondsThenOpensTheMainMenu) {
  Splash s;
  ASSERT_TRUE(s.w.load(kSplash)) << s.w.error_text();
  s.w.step();
  ASSERT_NE(s.bar(), nullptr);
  // The rate is 0.12 per second, so one frame of 1/60 s adds 0.002.
  EXPECT_NEAR(s.bar()->fillAmount, 0.002f, 1e-4f) << "starts empty";
  s.w.run_for(4.0);
  ASSERT_NE(s.bar(), nullptr) << "left the splash after 4 s";
  // 241 frames: the single step above plus 240 in 4 s, which gives 0.482. At this rate the bar is
  // full after 1 / 0.12 = 8.33 s.
  EXPECT_NEAR(s.bar()->fillAmount, 0.12f * 241 / 60, 1e-3f);
  s.w.run_for(4.1);  // 8.1 s
  ASSERT_EQ(s.scene_name(), "fixture") << "left the splash before 8.1 s";
  ASSERT_NE(s.bar(), nullptr);
  EXPECT_LT(s.bar()->fillAmount, 1.0f);
  s.w.run_for(0.3);  // 8.4 s
  EXPECT_EQ(s.scene_name(), "MainMenu");
}

TEST(LoadingCanvas, UnfreezesGameTimeSoTheBarFills) {
  Splash s;
  // The fill follows game time, so a scale of 0 left in place would keep the splash open for good.
  s.w.time().set_scale(0.0f);
  ASSERT_TRUE(s.w.load(kSplash));
  s.w.run_for(9.0);
  EXPECT_EQ(s.scene_name(), "MainMenu");
}

}  // namespace
}  // namespace hollyfen
