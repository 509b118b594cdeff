// The driving interface's sliders: dragging one drives the car's input, letting go puts both
// the input and the slider back to rest, and nothing counts while the vehicle canvas is off.
#include "platform/vehicle/vehicle_touch_controls.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

// The sliders and VehicleTouchControls refer to each other: a slider's change and release events
// call methods on the canvas, and the component names both sliders so that it can reach them.
// Steering spans -1 to 1, which puts straight ahead at the middle of its travel.
constexpr const char* kCanvas = R"({ "objects": [
  { "id": "canvas", "components": [ { "type": "Canvas" },
      { "type": "VehicleTouchControls", "throttlePedal": "@gas", "steering": "@steer" } ] },
  { "id": "gas", "parent": "@canvas", "components": [
      { "type": "RectLayout", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-140, 230], "sizeDelta": [170, 360] },
      { "type": "Image" },
      { "type": "Slider", "direction": "bottom_to_top",
        "onValueChanged": [ { "call": "@canvas.SetThrottle" } ],
        "onRelease": [ { "call": "@canvas.ReleaseThrottle" } ] } ] },
  { "id": "steer", "parent": "@canvas", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [340, 150], "sizeDelta": [560, 150] },
      { "type": "Image" },
      { "type": "Slider", "minValue": -1, "maxValue": 1,
        "onValueChanged": [ { "call": "@canvas.SetSteer" } ],
        "onRelease": [ { "call": "@canvas.ReleaseSteer" } ] } ] } ] })";

struct Pedals {
  testing::World w;
  Pedals() {
    EXPECT_TRUE(w.load(kCanvas)) << w.error_text();
    w.step();
  }
  VehicleTouchControls& touch() { return *w.component<VehicleTouchControls>("canvas"); }
  Ui& ui() { return w.runtime().service<Ui>(); }
  SceneObject& at(const char* id) { return *w.by_id(id); }
};

TEST(VehicleTouchControls, SlidersDriveAndSpringBackWhenLetGo) {
  Pedals p;
  ASSERT_TRUE(p.ui().set_slider(p.at("gas"), 0.7f));
  ASSERT_TRUE(p.ui().set_slider(p.at("steer"), -0.5f));
  EXPECT_FLOAT_EQ(p.touch().throttle(), 0.7f);
  EXPECT_FLOAT_EQ(p.touch().steer(), -0.5f);

  // Only the gas is released here, so the checks that follow can show that the two sliders come to
  // rest independently.
  ASSERT_TRUE(p.ui().release_slider(p.at("gas")));
  EXPECT_FLOAT_EQ(p.touch().throttle(), 0.0f);
  EXPECT_FLOAT_EQ(p.w.component<Slider>("gas")->value, 0.0f) << "the pedal comes back up";
  EXPECT_FLOAT_EQ(p.touch().steer(), -0.5f) << "the other hand still steers";
  ASSERT_TRUE(p.ui().release_slider(p.at("steer")));
  EXPECT_FLOAT_EQ(p.touch().steer(), 0.0f);
  // Rest for the steering is 0, the middle of its range, and not its minimum of -1.
  EXPECT_FLOAT_EQ(p.w.component<Slider>("steer")->value, 0.0f)
      << "the steering comes back straight";
}

TEST(VehicleTouchControls, APointerDraggingThePedalDrivesUntilItGoesUp) {
  Pedals p;
  // The top of the gas pedal (reference pixels, y up): full throttle.
  ASSERT_TRUE(p.ui().pointer_down({1920.0f - 140.0f, 230.0f + 170.0f}, 1));
  // The pedal hangs from the bottom right corner, so on a 1920-wide canvas it is centred at x
  // 1780, y 230. Being 360 high, it reaches up to y 410, and the press at y 400 lands just inside.
  // That is slightly short of the end, hence a bound of 0.9 and not exactly 1.
  EXPECT_GT(p.touch().throttle(), 0.9f);
  p.ui().pointer_up({1920.0f - 140.0f, 230.0f + 170.0f}, 1);
  EXPECT_FLOAT_EQ(p.touch().throttle(), 0.0f);
}

TEST(VehicleTouchControls, NothingCountsWhileTheCanvasIsOff) {
  Pedals p;
  ASSERT_TRUE(p.ui().set_slider(p.at("gas"), 1.0f));
  // The gas slider is not released first, so the zero below comes from the canvas being off.
  p.w.component<Canvas>("canvas")->set_enabled(false);
  EXPECT_FLOAT_EQ(p.touch().throttle(), 0.0f);
  EXPECT_FALSE(p.ui().set_slider(p.at("steer"), 1.0f)) << "a hidden slider cannot be moved";
  p.w.component<Canvas>("canvas")->set_enabled(true);
  // No release was sent while the canvas was off, so the throttle returns to 1 without the slider
  // being moved again.
  EXPECT_FLOAT_EQ(p.touch().throttle(), 1.0f) << "a pedal still held counts again";
}

}  // namespace
}  // namespace hollyfen
