/*
 * Checks that a highlight range turns on the On bool of tagged buttons that overlap its trigger
 * box and turns it off when they leave. Range loads one small scene into a World, and the tests
 * move buttons by id and read the bool back. The result comes from trigger callbacks, so a new
 * position or tag shows no effect until the world has stepped.
 */
#include "game/ui/button_range.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A highlight range in the middle of the canvas, a "Btn" button and an untagged one beside it
// (both outside the range at first), and a GUIScript range that only logs.
constexpr const char* kRange = R"({ "objects": [
  { "id": "range", "name": "Range", "transform": { "position": [960, 540, 0] }, "components": [
    { "type": "BoxCollider2D", "size": [400, 200], "isTrigger": true }, { "type": "ButtonRange" },
    { "type": "GUIScript" } ] },
  { "id": "btn", "name": "Play", "tag": "Btn", "transform": { "position": [100, 100, 0] }, "components": [
    { "type": "BoxCollider2D", "size": [100, 50] }, { "type": "AnimationController", "controller": "hint" } ] },
  { "id": "plain", "name": "Plain", "transform": { "position": [100, 900, 0] }, "components": [
    { "type": "BoxCollider2D", "size": [100, 50] }, { "type": "AnimationController", "controller": "hint" } ] } ] })";

struct Range {
  World w;
  Range() {
    // Setting On leads from Idle to Glow, so a test can check both the bool and the state it
    // drives.
    w.set_assets(nlohmann::json::parse(R"({ "controllers": {
      "hint": { "default": "Idle", "states": { "Idle": {} }, "bools": { "On": { "state": "Glow" } } } } })"));
    EXPECT_TRUE(w.load(kRange)) << w.error_text();
    w.step(3);
  }
  bool on(const char* id) { return w.component<AnimationController>(id)->get_bool("On"); }
  void move(const char* id, float x, float y) {
    w.by_id(id)->transform().set_position({x, y, 0.0f});
    w.step(3);
  }
};

TEST(ButtonRange, LightsTaggedButtonsWhileTheyAreInsideAndSwitchesThemOffWhenTheyLeave) {
  Range r;
  EXPECT_FALSE(r.on("btn"));
  // The range spans x 760 to 1160 and y 440 to 640, so a button centred on 1000, 540 lies inside,
  // while at x 1600 its left edge is at 1550.
  r.move("btn", 1000, 540);
  EXPECT_TRUE(r.on("btn"));
  EXPECT_EQ(r.w.component<AnimationController>("btn")->current_state(), "Glow");
  EXPECT_TRUE(r.w.log().contains("Working")) << "the logging range saw the button come in";
  r.move("btn", 1600, 540);
  EXPECT_FALSE(r.on("btn"));
}

TEST(ButtonRange, IgnoresButtonsWithoutTheTag) {
  Range r;
  r.move("plain", 960, 540);
  EXPECT_FALSE(r.on("plain"));
  EXPECT_FALSE(r.w.log().contains("Working"));
}

TEST(ButtonRange, ATaggedButtonWithoutAnimatorIsAFaultAndTheRangeGoesOn) {
  Range r;
  r.w.by_id("btn")->get_component<AnimationController>()->destroy_self();
  r.move("plain", 960, 540);
  // The tag changes while the button is already inside, so it can light up only if the tag is read
  // again during the stay.
  r.w.by_id("plain")->set_tag("Btn");
  r.move("btn", 1000, 540);
  EXPECT_TRUE(r.w.log().contains("fault in ButtonRange.on_trigger_stay_2d at /Range"));
  EXPECT_TRUE(r.on("plain")) << "the other button still lights up";
}

}  // namespace
}  // namespace hollyfen
