// Frames drawn under a real OpenGL context (Xvfb with Mesa's software renderer in CI), checked
// by their pixels. Without a display these tests skip.
#include "client/screenshot.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "client/frame_capture.h"
#include "client/gl_window.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The scene refers to these materials by name. Nothing in it uses "paint": that one is kept for
// the test that repaints the box.
constexpr const char* kShotAssets = R"({
  "materials": {
    "red":    { "color": "#e01010" },
    "ground": { "color": "#40a040" },
    "blue":   { "color": "#1030e0" },
    "paint":  { "color": "#f0d000" }
  }
})";

// A camera at the origin looking along +Z; a red box 5 m ahead, a blue one to its right; grass.
constexpr const char* kShotScene = R"({ "objects": [
  { "id": "cam", "transform": { "position": [0, 1, 0] },
    "components": [ { "type": "Camera", "fieldOfView": 60, "clearColor": "#80c0ff" } ] },
  { "id": "sun", "transform": { "rotation": [50, 30, 0] },
    "components": [ { "type": "Light" } ] },
  { "id": "box", "transform": { "position": [0, 1, 5] },
    "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["red"] } ] },
  { "id": "right", "transform": { "position": [3, 1, 8] },
    "components": [ { "type": "MeshRenderer", "mesh": "sphere", "materials": ["blue"] } ] },
  { "id": "floor", "transform": { "position": [0, 0, 5] },
    "components": [ { "type": "MeshRenderer", "mesh": "plane", "materials": ["ground"] } ] },
  { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "ok", "components": [
        { "type": "RectLayout", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "anchoredPosition": [-40, 40], "sizeDelta": [400, 200] },
        { "type": "Image", "color": "#00c000" },
        { "type": "Button" } ] },
    { "id": "veil", "components": [
        { "type": "RectLayout", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [0, 0], "sizeDelta": [300, 300] },
        { "type": "CanvasGroup", "alpha": 0.5 },
        { "type": "Image", "color": "#ffffff" } ] },
    { "id": "timer", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [60, 60], "sizeDelta": [300, 300] },
        { "type": "Image", "color": "#ff00ff", "fillMethod": "radial360", "fillAmount": 0.25,
          "fillOrigin": 0, "fillClockwise": true } ] },
    { "id": "title", "components": [
        { "type": "RectLayout", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
          "anchoredPosition": [0, -20], "sizeDelta": [900, 160] },
        { "type": "Text", "text": "Hollyfen", "fontSize": 120, "color": "#000000",
          "alignment": "middle_center" } ] }
  ] }
] })";

struct Rgb {
  int r, g, b;
};

// Coordinates are in picture pixels from the top left, y growing downwards, so the sky has small y
// and the grass large.
Rgb pixel(const Image8& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

// Thresholds instead of exact values, since the sun shades the meshes: a red of 224, 16, 16 still
// passes when darkened to about half.
bool reddish(Rgb c) { return c.r > 120 && c.g < 70 && c.b < 70; }
// The sky, 128, 192, 255, must not pass as blue; its red and green are both over the limits.
bool bluish(Rgb c) { return c.b > 120 && c.r < 80 && c.g < 100; }

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before any other work. A skip or a fatal failure in SetUp also keeps the test body
    // from running.
    if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
    // Set before the scene is loaded, so the material names are defined by the time the scene
    // mentions them.
    world.set_assets(nlohmann::json::parse(kShotAssets));
    ASSERT_TRUE(world.load(kShotScene)) << world.error_text();
    // HOLLYFEN_SHOT_DIR keeps the pictures for a person to look at.
    const char* keep = std::getenv("HOLLYFEN_SHOT_DIR");
    // The file is named after the running test, so tests that share one folder do not overwrite
    // each other. Two shots within one test do, and the later one stays.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    out = ((keep ? std::filesystem::path(keep) : world.folder()) /
           (std::string(info->name()) + ".png"))
              .string();
  }

  // 640 x 360 is exactly a third of the 1920 x 1080 reference, so layout numbers divide by 3 to
  // give pixels. The picture is read back from the written file, which puts the PNG writing under
  // test as well.
  Image8 shoot(double after = 0.0) {
    ScreenshotOptions o;
    o.out = out;
    o.after = after;
    o.width = 640;
    o.height = 360;
    std::string error;
    // Cannot be an ASSERT, which needs a function returning void; the caller checks the size where
    // it matters.
    EXPECT_EQ(take_screenshot(world.runtime(), o, error), 0) << error;
    return read_png(out);
  }

  World world;
  std::string out;
};

TEST_F(ScreenshotTest, BoxAheadOfTheCameraIsDrawnInTheMiddleInItsColour) {
  const Image8 img = shoot();
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 360);
  // The camera is 1 m up and looks straight along +Z at a box of the same height, so the box
  // covers the centre pixel.
  EXPECT_TRUE(reddish(pixel(img, 320, 180)));
  // The sphere is right of the box: +X shows on the right of the picture, not mirrored.
  bool blue_right = false, blue_left = false;
  // The sphere's centre is also at camera height, so it crosses the middle row. The conditional
  // picks which flag to set.
  for (int x = 0; x < 640; ++x) {
    if (bluish(pixel(img, x, 180))) (x > 320 ? blue_right : blue_left) = true;
  }
  EXPECT_TRUE(blue_right);
  EXPECT_FALSE(blue_left);
  // Sky above (right of the veil), grass below.
  const Rgb sky = pixel(img, 600, 10);
  EXPECT_GT(sky.b, 200);
  EXPECT_LT(sky.r, 160);
  // This point lies clear of the button, the timer and the title, so the ground plane is what
  // shows.
  const Rgb grass = pixel(img, 320, 300);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
}

TEST_F(ScreenshotTest, ButtonIsDrawnWhereItsLayoutPutsIt) {
  const Image8 img = shoot();
  // 1920 × 1080 reference pixels at a third: the button spans x 493..627, y 280..347.
  const Rgb inside = pixel(img, 560, 313);
  EXPECT_LT(inside.r, 20);
  // Interface images are not shaded by the sun, so the green stays near its 0xc0, or 192.
  EXPECT_GT(inside.g, 180);
  EXPECT_LT(inside.b, 20);
  EXPECT_NE(pixel(img, 480, 313).g, inside.g);  // just left of it
  EXPECT_NE(pixel(img, 560, 272).g, inside.g);  // just above it
}

TEST_F(ScreenshotTest, GroupOpacityBlendsWithWhatLiesBelow) {
  const Image8 img = shoot();
  // Half-transparent white over the sky: lighter than the sky, not white.
  const Rgb veiled = pixel(img, 30, 30);
  const Rgb sky = pixel(img, 600, 10);
  EXPECT_GT(veiled.r, sky.r + 40);
  EXPECT_LT(veiled.r, 250);
}

TEST_F(ScreenshotTest, RadialFillShowsOnlyItsWedge) {
  const Image8 img = shoot();
  // The timer spans x 20..120, y 240..340; a quarter clockwise from the bottom is the lower left.
  auto magenta = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b > 200; };
  // The centre is (70, 290), and the four samples lie 25 px from it on both axes, one in the
  // middle of each quarter, away from the wedge's edges.
  EXPECT_TRUE(magenta(pixel(img, 45, 315)));
  EXPECT_FALSE(magenta(pixel(img, 95, 315)));
  EXPECT_FALSE(magenta(pixel(img, 45, 265)));
  EXPECT_FALSE(magenta(pixel(img, 95, 265)));
}

TEST_F(ScreenshotTest, TextIsDrawnInItsBox) {
  const Image8 img = shoot();
  // The title's box: x 170..470, y 7..60. Count dark pixels in it and in a band below it.
  auto dark = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = pixel(img, x, y);
        if (c.r + c.g + c.b < 150) ++n;
      }
    }
    return n;
  };
  EXPECT_GT(dark(170, 7, 470, 60), 500);
  // Starting at 62 leaves a small gap under the box's lower edge at 60; text that wrapped or sat
  // too low would show up here.
  EXPECT_EQ(dark(170, 62, 470, 100), 0);
}

TEST_F(ScreenshotTest, RepaintedSlotShowsInTheNextFrame) {
  auto* box = world.component<MeshRenderer>("box");
  ASSERT_NE(box, nullptr);
  // The first frame has to be drawn before the change; a renderer that held on to the material it
  // first drew with would then fail below.
  EXPECT_TRUE(reddish(pixel(shoot(), 320, 180)));
  auto mats = box->materials;
  mats[0] = Material("paint");
  // The list is edited locally and assigned back whole, so the change reaches the renderer as one
  // assignment to materials.
  box->materials = mats;
  const Rgb c = pixel(shoot(), 320, 180);
  EXPECT_GT(c.r, 120);
  // Green tells paint from the old red: 0xd0 against 0x10 before shading.
  EXPECT_GT(c.g, 100);
  EXPECT_LT(c.b, 60);
}

TEST_F(ScreenshotTest, NoActiveCameraGivesAPlainPictureNotAFailure) {
  world.by_id("cam")->set_active(false);
  // shoot also expects a return of 0, so a missing camera must still count as success and write a
  // full-size file.
  const Image8 img = shoot();
  ASSERT_EQ(img.width, 640);
  EXPECT_FALSE(reddish(pixel(img, 320, 180)));
}

TEST(ScreenshotErrors, UnwritableFileIsAnError) {
  // Without a display the call would fail for that reason, and the check for the path in the
  // message would be about the wrong error.
  if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
  World world;
  ScreenshotOptions o;
  o.out = "/nonexistent-dir/x.png";
  o.width = 64;
  o.height = 64;
  std::string error;
  EXPECT_EQ(take_screenshot(world.runtime(), o, error), 1);
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(ScreenshotErrors, NoDisplayIsReportedNotCrashed) {
  World world;
  const char* saved = std::getenv("DISPLAY");
  // Copied at once, because the pointer from getenv may no longer be valid after the environment
  // is changed.
  const std::string keep = saved ? saved : "";
  unsetenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string keep_wayland = wayland ? wayland : "";
  // Both variables have to go, or a window could still be opened through the other display system.
  unsetenv("WAYLAND_DISPLAY");
  ScreenshotOptions o;
  o.out = (world.folder() / "x.png").string();
  std::string error;
  // The checks from here on are EXPECTs so that the restoring lines at the end are reached;
  // returning early would leave later tests in this process without a display.
  EXPECT_EQ(take_screenshot(world.runtime(), o, error), 1);
  EXPECT_NE(error.find("display"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(o.out));
  // Restored only if it was set before, so an unset variable does not come back as an empty one.
  if (saved) setenv("DISPLAY", keep.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", keep_wayland.c_str(), 1);
}

}  // namespace
}  // namespace hollyfen
