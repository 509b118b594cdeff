// The tray step: the joystick, the "tray" pose, the hand-over, and walking in twice.
#include "game/tasks/pick_tray.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::kOutside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// The lamp starts off and the plate on, so the hand-over has to flip both. Entries in fields
// replace the task's defaults by key or add new ones, and must be given here because the
// constructor already loads the level.
struct TrayStep : TaskScene {
  explicit TrayStep(json fields = json::object()) {
    add(thing("nextStep", false));
    add(thing("lamp", false));
    add(thing("plate"));
    json task = {{"type", "PickTray"},
                 {"Next", "@nextStep"},
                 {"EnableObjects", {"@lamp"}},
                 {"DisableObjects", {"@plate"}},
                 {"DelayTime", 1.0}};
    for (auto& [k, v] : fields.items()) task[k] = v;
    add(volume("task", {10.0f, 1.0f, 10.0f}, json::array({task})));
    EXPECT_TRUE(load()) << w.error_text();
  }
  AnimationController& mother() { return get<AnimationController>("mother"); }
  bool gone() { return w.by_id("task") == nullptr; }
};

TEST(PickTray, TakesThePoseASecondAfterEnteringAndHandsOverDelayTimeLater) {
  TrayStep t;
  t.put("son", kInside);
  t.w.run_for(1.5);
  EXPECT_TRUE(t.on("joystick")) << "only the player sets it off";
  EXPECT_FALSE(t.get<AnimationController>("son").get_bool("tray"));

  t.put("mother", kInside);
  EXPECT_EQ(t.get<PickTray>("task").Character.try_get(), &t.obj("mother"));
  EXPECT_FALSE(t.on("joystick"));
  t.w.run_for(0.9);
  EXPECT_FALSE(t.mother().get_bool("tray"));
  t.w.run_for(0.2);
  EXPECT_TRUE(t.mother().get_bool("tray"));
  EXPECT_FALSE(t.on("nextStep"));
  t.w.run_for(1.0);
  EXPECT_TRUE(t.on("nextStep"));
  EXPECT_TRUE(t.on("joystick"));
  EXPECT_TRUE(t.on("lamp"));
  EXPECT_FALSE(t.on("plate"));
  EXPECT_TRUE(t.gone());
  EXPECT_TRUE(t.mother().get_bool("tray")) << "the pose outlives the step";
}

// The pose is still taken at 1 s in a drop step; only the end, at about 2 s, clears it.
TEST(PickTray, ADropStepSetsThePoseAndClearsItAtTheEnd) {
  TrayStep t(json{{"DropTray", true}});
  t.put("mother", kInside);
  t.w.run_for(1.1);
  EXPECT_TRUE(t.mother().get_bool("tray"));
  t.w.run_for(1.0);
  EXPECT_TRUE(t.gone());
  EXPECT_FALSE(t.mother().get_bool("tray"));
}

TEST(PickTray, EnteringTwiceEndsOnceAndTheFirstEndCancelsWhatTheSecondLeftPending) {
  TrayStep t;
  t.put("mother", kInside);
  t.w.run_for(0.5);
  t.put("mother", kOutside);
  t.put("mother", kInside);  // a second round starts
  // The second round starts about 0.54 s after the first. Some 2.26 s have now passed since the
  // first entry, so the first end (2 s) is over and the second (about 2.54 s) is still due.
  t.w.run_for(1.7);          // the first round has ended
  ASSERT_TRUE(t.gone());
  ASSERT_TRUE(t.on("nextStep"));
  // Switched off by hand, so that a second end would give itself away by switching them on again.
  t.obj("nextStep").set_active(false);
  t.obj("lamp").set_active(false);
  t.w.run_for(2.0);
  EXPECT_FALSE(t.on("nextStep")) << "the second end never comes";
  EXPECT_FALSE(t.on("lamp"));
  EXPECT_FALSE(t.w.log().contains("fault in"));
}

}  // namespace
}  // namespace hollyfen
