// Which on-screen controls let the keyboard walk (the mapping's side: input_mapping_test.cpp).
#include "platform/ui/movement_controls.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A HUD canvas with the stick, and the car's canvas (off, as between drives).
constexpr const char* kControls = R"({ "objects": [
  { "id": "hud", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "stick", "components": [
        { "type": "RectLayout", "sizeDelta": [300, 300] }, { "type": "Image" },
        { "type": "Joystick" } ] } ] },
  { "id": "carCanvas", "components": [ { "type": "Canvas", "enabled": false } ], "children": [
    { "id": "pedals", "components": [ { "type": "VehicleTouchControls" } ] } ] } ] })";

TEST(MovementControls, ShownWhileTheStickOrTheCarControlsAre) {
  const struct {
    const char* name;
    void (*change)(World&);
    bool shown;
  } cases[] = {
      {"the stick on the HUD", [](World&) {}, true},
      {"the stick hidden (a talk)", [](World& w) { w.by_id("stick")->set_active(false); }, false},
      {"the whole HUD canvas off", [](World& w) { w.component<Canvas>("hud")->set_enabled(false); },
       false},
      {"stick hidden, the car's canvas on (driving)",
       [](World& w) {
         w.by_id("stick")->set_active(false);
         w.component<Canvas>("carCanvas")->set_enabled(true);
       },
       true},
      {"stick hidden, car controls on a canvas that is off",
       [](World& w) { w.by_id("stick")->set_active(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ASSERT_TRUE(w.load(kControls)) << w.error_text();
    c.change(w);
    w.step();
    EXPECT_EQ(movement_controls_shown(w.runtime()), c.shown);
  }
}

TEST(MovementControls, ASceneWithoutAnyLeavesTheKeysAlone) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "mom", "name": "Mother" } ] })")) << w.error_text();
  EXPECT_TRUE(movement_controls_shown(w.runtime()));
}

}  // namespace
}  // namespace hollyfen
