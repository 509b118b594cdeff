// Which on-screen controls let the keyboard walk (the mapping's side: input_mapping_test.cpp).
#include "platform/ui/movement_controls.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_overlay.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A HUD canvas with the stick at the bottom left, the car's canvas (off, as between drives)
// with its steering slider, and two pop-up canvases over both, closed: a panel whose shade
// covers the screen (settings, pause, the exit dialog) and a small notice at the top right.
constexpr const char* kControls = R"({ "objects": [
  { "id": "hud", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "stick", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [230, 230], "sizeDelta": [320, 320] },
        { "type": "Image" }, { "type": "Joystick", "knob": "@knob" } ], "children": [
      { "id": "knob", "components": [ { "type": "RectLayout", "sizeDelta": [130, 130] },
                                      { "type": "Image" } ] } ] } ] },
  { "id": "carCanvas", "components": [ { "type": "Canvas", "enabled": false } ], "children": [
    { "id": "pedals", "components": [ { "type": "VehicleTouchControls", "steering": "@steer" } ],
      "children": [
      { "id": "steer", "components": [
          { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [300, 150], "sizeDelta": [500, 120] },
          { "type": "Image" }, { "type": "Slider", "minValue": -1, "maxValue": 1 } ] } ] } ] },
  { "id": "popup", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 10 } ],
    "children": [
    { "id": "shade", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0.5] } ] },
    { "id": "dialog", "components": [
        { "type": "RectLayout", "sizeDelta": [600, 400] }, { "type": "Image" } ] } ] },
  { "id": "notice", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 10 } ],
    "children": [
    { "id": "toast", "components": [
        { "type": "RectLayout", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "anchoredPosition": [-300, -200], "sizeDelta": [500, 200] },
        { "type": "Image" } ] } ] } ] })";

// An ad laid over the bottom left corner of the screen.
void ad_over_the_stick(World& w) {
  // Overlay rectangles are in window pixels with y running down, so starting at half the height
  // covers the lower half. At 1920 x 1080 the ad spans x 0..960 and y 540..1080. Both the stick
  // and the steering slider are anchored to the bottom left corner, so the same ad serves the
  // walking and the driving case.
  w.runtime().service<Ui>().set_overlay_source([](int width, int height) {
    return std::vector<ScreenOverlay>{{"ad", 0.0f, static_cast<float>(height) * 0.5f,
                                       static_cast<float>(width) * 0.5f,
                                       static_cast<float>(height) * 0.5f}};
  });
}

// Needs both steps: with the stick left active, the driving cases could pass because of it and say
// nothing about the car controls.
void drive(World& w) {
  w.by_id("stick")->set_active(false);
  w.component<Canvas>("carCanvas")->set_enabled(true);
}

TEST(MovementControls, ShownWhileAPlayerCouldReachTheStickOrTheCarControls) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and reach the scene
    // through the World they are given.
    void (*change)(World&);
    bool shown;
  } cases[] = {
      {"the stick on the HUD", [](World&) {}, true},
      {"the stick hidden (a talk)", [](World& w) { w.by_id("stick")->set_active(false); }, false},
      {"the whole HUD canvas off", [](World& w) { w.component<Canvas>("hud")->set_enabled(false); },
       false},
      {"a panel's shade over the stick (settings, pause, exit dialog)",
       [](World& w) { w.by_id("popup")->set_active(true); }, false},
      {"the panel's shade off, its dialog in the middle",
       [](World& w) {
         // The popup stays active and only its shade goes, which shows that what matters is
         // something lying over the stick, not an open canvas with a higher sorting order.
         w.by_id("popup")->set_active(true);
         w.by_id("shade")->set_active(false);
       },
       true},
      {"a notice away from the stick", [](World& w) { w.by_id("notice")->set_active(true); }, true},
      {"an ad over the stick", ad_over_the_stick, false},
      {"stick hidden, the car's canvas on (driving)", drive, true},
      {"driving under a panel",
       [](World& w) {
         // The popup canvas sorts above the car's canvas too, so its full-screen shade takes the
         // steering out of reach.
         drive(w);
         w.by_id("popup")->set_active(true);
       },
       false},
      {"driving, the steering under an ad",
       [](World& w) {
         // The slider is 500 wide and starts near the left edge, so it lies under the left half
         // that the ad covers.
         drive(w);
         ad_over_the_stick(w);
       },
       false},
      {"stick hidden, car controls on a canvas that is off",
       [](World& w) { w.by_id("stick")->set_active(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case loads a fresh world, because the changes are not undone and would carry over into
    // the next row.
    World w;
    ASSERT_TRUE(w.load(kControls)) << w.error_text();
    // Comes before the step, so that a whole frame has run with the change when the question is
    // asked.
    c.change(w);
    w.step();
    EXPECT_EQ(movement_controls_shown(w.runtime()), c.shown);
  }
}

TEST(MovementControls, ASceneWithoutAnyLeavesTheKeysAlone) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "mom", "name": "Mother" } ] })")) << w.error_text();
  // Having no controls at all differs from having controls that are hidden or covered. Here the
  // answer is true, so a scene that never had a stick does not lose its keyboard walking, while a
  // hidden stick in the table above gives false.
  EXPECT_TRUE(movement_controls_shown(w.runtime()));
}

}  // namespace
}  // namespace hollyfen
