// The pick-up stop: the car halts, the screen fades, the son gets in and the car drives on.
#include "game/tasks/pick_kids.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/canvas.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// The whole scene is built and loaded in the constructor. The canvas and the drag are set only
// after loading, to values the halt has to change: the canvas goes from on to off, and 0.05 is far
// enough from the halting 5.0 for the release to show.
struct PickUp : TaskScene {
  PickUp() {
    g.object("car")["tag"] = "Player";
    g.object("car")["components"].push_back({{"type", "BoxCollider"}, {"size", {1.8, 1, 4}}});
    add(thing("nextStop", false));
    add(volume("stop", kInside, json::array({{{"type", "PickKids"}, {"Next", "@nextStop"}}})));
    EXPECT_TRUE(load()) << w.error_text();
    get<Canvas>("vehicleCanvas").set_enabled(true);
    get<RigidBody>("car").drag = 0.05f;
  }
  float drag() { return get<RigidBody>("car").drag; }
  bool canvas() { return get<Canvas>("vehicleCanvas").enabled(); }
};

// Counted from the contact, the checks fall just before and after each change: no fade at 1.9 s
// but a fade at 2.1 s, still held at 2.9 s, released at 3.1 s.
TEST(PickKids, HaltsTheCarThreeSecondsAndReleasesItWithItsControls) {
  PickUp t;
  t.put("car", kInside);
  EXPECT_FLOAT_EQ(t.drag(), 5.0f);
  EXPECT_FALSE(t.canvas());
  EXPECT_FALSE(t.get<BoxCollider>("stop").enabled());
  t.w.run_for(1.9);
  EXPECT_FALSE(t.on("fade"));
  t.w.run_for(0.2);
  EXPECT_TRUE(t.on("fade")) << "the screen darkens 2 s after the stop";
  EXPECT_TRUE(t.on("son"));
  t.w.run_for(0.8);
  EXPECT_FLOAT_EQ(t.drag(), 5.0f);
  t.w.run_for(0.2);
  EXPECT_FLOAT_EQ(t.drag(), 0.05f);
  EXPECT_TRUE(t.canvas());
  EXPECT_FALSE(t.on("son")) << "he is in the car";
  EXPECT_TRUE(t.on("nextStop"));
  t.w.step();
  EXPECT_EQ(t.w.by_id("stop"), nullptr);
}

// The 3.5 s outlast a whole stop, after which the drag would be back at 0.05 anyway. The son still
// standing there and nextStop still off are what show that no stop ran.
TEST(PickKids, SomebodyOnFootDoesNotStopTheCar) {
  PickUp t;
  t.obj("car").set_tag("Untagged");
  t.put("car", kInside);
  t.put("son", kInside);
  t.w.run_for(3.5);
  EXPECT_FLOAT_EQ(t.drag(), 0.05f);
  EXPECT_TRUE(t.on("son"));
  EXPECT_FALSE(t.on("nextStop"));
}

}  // namespace
}  // namespace hollyfen
