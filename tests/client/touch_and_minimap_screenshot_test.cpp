// The minimap and the joystick's knob in real frames (Xvfb with Mesa's software renderer in CI),
// checked by their pixels. Without a display these tests skip.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "client/frame_capture.h"
#include "client/gl_window.h"
#include "client/screenshot.h"
#include "platform/anim/animation_controller.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

constexpr const char* kTouchAssets = R"({
  "materials": {
    "floor": { "color": "#d8c070" },
    "roof":  { "color": "#e01010" },
    "wall":  { "color": "#1030e0" }
  },
  "sprites": { "knob": { "shape": "circle" } }
})";

// A room under a red roof; a blue wall 5 m right of the player; a magenta marker 5 m ahead.
// The map is 540 reference pixels wide with a radius of 10 m: at 640 x 360 it covers
// x 452..632, y 8..188, 9 pixels to the metre, centred on (542, 98). The joystick (orange knob)
// sits in the lower left, centred on (300, 300) reference pixels = (100, 260) in the picture.
constexpr const char* kTouchScene = R"({ "objects": [
  { "id": "cam", "transform": { "position": [0, 1.6, -8] },
    "components": [ { "type": "Camera", "fieldOfView": 60, "clearColor": "#80c0ff" } ] },
  { "id": "sun", "transform": { "rotation": [50, 30, 0] }, "components": [ { "type": "Light" } ] },
  { "id": "floor", "transform": { "position": [0, -0.1, 0], "scale": [30, 0.2, 30] },
    "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["floor"] } ] },
  { "id": "roof", "transform": { "position": [0, 3, 0], "scale": [30, 0.4, 30] },
    "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["roof"] } ] },
  { "id": "wall", "transform": { "position": [5, 1.5, 0], "scale": [1, 3, 30] },
    "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["wall"] } ] },
  { "id": "player" },
  { "id": "task", "transform": { "position": [0, 0, 5] },
    "components": [ { "type": "MinimapMarker", "color": "#ff00ff" } ] },
  { "id": "map", "components": [
      { "type": "Minimap", "followed": "@player", "radius": 10, "size": 540 } ] },
  { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "stick", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [300, 300], "sizeDelta": [300, 300] },
        { "type": "Image", "color": [0, 0, 0, 0.3] },
        { "type": "Joystick", "knob": "@knob" } ], "children": [
      { "id": "knob", "components": [ { "type": "RectLayout", "sizeDelta": [90, 90] },
          { "type": "Image", "sprite": "knob", "color": "#ff8000" } ] } ] } ] }
] })";

struct TouchRgb {
  int r, g, b;
};

TouchRgb touch_pixel(const Image8& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

bool magenta(TouchRgb c) { return c.r > 180 && c.g < 90 && c.b > 180; }
bool red(TouchRgb c) { return c.r > 150 && c.g < 70 && c.b < 70; }
bool blue(TouchRgb c) { return c.b > 120 && c.r < 80 && c.g < 110; }
bool orange(TouchRgb c) { return c.r > 200 && c.g > 80 && c.g < 170 && c.b < 60; }

// Pixels of the picture's region [x0, x1) × [y0, y1) that pass `test`.
template <class Test>
int count(const Image8& img, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += test(touch_pixel(img, x, y)) ? 1 : 0;
  }
  return n;
}

class OverlayScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
    world.set_assets(nlohmann::json::parse(kTouchAssets));
    ASSERT_TRUE(world.load(kTouchScene)) << world.error_text();
    const char* keep = std::getenv("HOLLYFEN_SHOT_DIR");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    out = ((keep ? std::filesystem::path(keep) : world.folder()) /
           (std::string(info->name()) + ".png"))
              .string();
  }

  Image8 shoot() {
    ScreenshotOptions o;
    o.out = out;
    o.width = 640;
    o.height = 360;
    std::string error;
    EXPECT_EQ(take_screenshot(world.runtime(), o, error), 0) << error;
    return read_png(out);
  }

  World world;
  std::string out;
};

// The map's square in the picture, and the top-right corner region around it.
constexpr int kX0 = 452, kY0 = 8, kX1 = 632, kY1 = 188;

TEST_F(OverlayScreenshot, MinimapShowsTheMarkerTheWallsAndNoRoof) {
  const Image8 img = shoot();
  ASSERT_EQ(img.width, 640);
  // The marker 5 m ahead: 45 pixels above the centre.
  EXPECT_GT(count(img, 532, 43, 552, 63, magenta), 4);
  EXPECT_EQ(count(img, kX0, 100, kX1, kY1, magenta), 0) << "nothing of it elsewhere";
  // The wall rises through the cut and shows as a strip 45 pixels right of the centre.
  EXPECT_GT(count(img, 583, 120, 592, 180, blue), 100);
  EXPECT_EQ(count(img, kX0, 120, 570, 180, blue), 0);
  // The roof lies wholly above the cut: the rooms are seen, not the roof.
  EXPECT_EQ(count(img, kX0 + 2, kY0 + 2, kX1 - 2, kY1 - 2, red), 0);
  // The arrow of the player in the centre.
  const TouchRgb centre = touch_pixel(img, 542, 96);
  EXPECT_GT(centre.r + centre.g + centre.b, 700);
}

TEST_F(OverlayScreenshot, HiddenMinimapOrMarkerLeavesNoMarkerColour) {
  struct Case {
    const char* name;
    void (*hide)(World&);
  };
  const Case cases[] = {
      {"map slid away",
       [](World& w) {
         w.by_id("map")->add_component<AnimationController>().set_bool("show", false);
       }},
      {"map switched off", [](World& w) { w.by_id("map")->set_active(false); }},
      {"marker switched off", [](World& w) { w.component<MinimapMarker>("task")->shown = false; }},
  };
  for (const Case& c : cases) {
    World w;
    w.set_assets(nlohmann::json::parse(kTouchAssets));
    ASSERT_TRUE(w.load(kTouchScene)) << w.error_text();
    c.hide(w);
    ScreenshotOptions o;
    o.out = (w.folder() / "hidden.png").string();
    o.width = 640;
    o.height = 360;
    std::string error;
    ASSERT_EQ(take_screenshot(w.runtime(), o, error), 0) << error;
    const Image8 img = read_png(o.out);
    EXPECT_EQ(count(img, 400, 0, 640, 200, magenta), 0) << c.name;
  }
}

TEST_F(OverlayScreenshot, KnobIsDrawnAtItsOffsetWhileHeld) {
  Image8 img = shoot();
  EXPECT_TRUE(orange(touch_pixel(img, 100, 260))) << "at rest in the stick's centre";
  // Dragged 120 reference pixels right (40 in the picture) and held there.
  Ui& ui = world.runtime().service<Ui>();
  ASSERT_TRUE(ui.pointer_down({300, 300}, 1));
  ui.pointer_move({420, 300}, 1);
  img = shoot();
  EXPECT_TRUE(orange(touch_pixel(img, 140, 260)));
  EXPECT_FALSE(orange(touch_pixel(img, 100, 260)));
  ui.pointer_up({420, 300}, 1);
  img = shoot();
  EXPECT_TRUE(orange(touch_pixel(img, 100, 260))) << "back in the centre once let go";
}

}  // namespace
}  // namespace hollyfen
