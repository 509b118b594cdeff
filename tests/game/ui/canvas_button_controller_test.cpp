/*
 * Clicks buttons through the Ui service and counts the plays of the scene's StartEffect, to show
 * which buttons a CanvasButtonController has wired. The last test leaves the canvas out and runs
 * the effect alone. The scale of the effect's object is the visible result: it rises above 1
 * during a pop and must return to exactly 1.
 */
#include "game/ui/canvas_button_controller.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/ui/start_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Two start-effect buttons: one a direct child of the canvas, one deeper down; and the effect.
constexpr const char* kCanvas = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "CanvasButtonController" } ],
    "children": [
      { "id": "start", "name": "Button_StartEffect", "transform": { "position": [-300, 0, 0] },
        "components": [ { "type": "Image" }, { "type": "Button" } ] },
      { "id": "group", "name": "Group", "children": [
        { "id": "deep", "name": "Button_StartEffect", "transform": { "position": [300, 0, 0] },
          "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
      { "id": "star", "name": "Star", "transform": { "position": [0, 300, 0] },
        "components": [ { "type": "Image" }, { "type": "StartEffect" } ] } ] } ] })";

TEST(CanvasButtonController, WiresItsDirectStartEffectChildrenToTheScenesStartEffect) {
  World w;
  ASSERT_TRUE(w.load(kCanvas)) << w.error_text();
  w.step();
  Ui& ui = w.runtime().service<Ui>();
  StartEffect& effect = *w.component<StartEffect>("star");

  // Both buttons have the same name, so only their depth tells them apart. The click itself must
  // succeed, or zero plays would prove nothing about the wiring.
  ASSERT_TRUE(ui.click(*w.by_id("deep")));
  EXPECT_EQ(effect.plays(), 0) << "only direct children are wired";
  ASSERT_TRUE(ui.click(*w.by_id("start")));
  EXPECT_EQ(effect.plays(), 1);
  w.run_for(0.1);
  EXPECT_GT(w.by_id("star")->transform().local_scale().x, 1.0f) << "the effect pops";
  w.run_for(0.5);
  EXPECT_EQ(w.by_id("star")->transform().local_scale(), glm::vec3(1.0f)) << "and settles back";
}

TEST(CanvasButtonController, WithoutAStartEffectTheClickIsAFaultAndTheGameGoesOn) {
  World w;
  nlohmann::json scene = nlohmann::json::parse(kCanvas);
  // Child 2 of the canvas is the star with the effect; the buttons at 0 and 1 keep their places.
  scene["objects"][0]["children"].erase(2);
  ASSERT_TRUE(w.load(scene.dump()));
  w.step();
  ASSERT_TRUE(w.runtime().service<Ui>().click(*w.by_id("start")));
  EXPECT_TRUE(w.log().contains("MissingReference"));
}

TEST(StartEffect, APopDuringAnotherSettlesOnTheOriginalSize) {
  World w;
  auto& e = w.make("E").add_component<StartEffect>();
  w.step();
  e.PlayTest();
  w.run_for(0.1);
  // This pop starts 0.1 s into the first, while the scale is off its rest value. Taking the scale
  // of that moment as the original would leave the object at the wrong size.
  e.PlayTest();
  w.run_for(1.0);
  EXPECT_EQ(e.transform().local_scale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace hollyfen
