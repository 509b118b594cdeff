// The button-started animation step: walking in and framing, the sequence on other objects,
// and how the camera and interface come back.
#include "game/tasks/animation_task.h"

#include <ostream>

#include <gtest/gtest.h>

#include "game/characters/camera_lerp.h"
#include "game/characters/camera_temp_pos.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Follows one task from the walk-in to its removal: the player enters a volume, the interface
// hides, lists switch, the camera is framed and a pick button appears; pressing it plays a timed
// sequence on other objects, after which the next step, interface and camera are handled. The
// fixture holds a default task whose fields a test can replace, and ready brings it to the point
// where the button can be pressed. Most checks come in pairs just before and just after an
// expected moment, so the waits inside a test add up and must be changed together.
constexpr glm::vec3 kTarget{4.0f, 4.0f, 8.0f};

json animated(const std::string& id, bool active) {
  json o = thing(id, active);
  o["components"] = json::array({{{"type", "AnimationController"}, {"controller", "family"}}});
  return o;
}

// The default task has three sequence entries of 0.5, 0.4 and 0.3 s, 1.2 s in all, and the timings
// in the tests are worked out from these. The second entry has no animObj, and the door of the
// third starts inactive, so that each of these cases is covered.
struct Animate : TaskScene {
  explicit Animate(json fields = json::object(), bool load_now = true) {
    add(animated("oven", true));
    add(animated("door", false));
    for (const char* id : {"fire", "smoke", "apron", "nextStep"}) add(thing(id, false));
    for (const char* id : {"lid", "chair"}) add(thing(id));
    add(thing("camTarget", true, kTarget, {15.0f, 200.0f, 0.0f}));
    add(thing("marker", true, {11.0f, 2.0f, 9.0f}, {0.0f, 45.0f, 0.0f}));
    json task = {
        {"type", "AnimationTask"},
        {"statement", "Bake a cake"},
        {"Next", "@nextStep"},
        {"ButtonSprite", "speaker_son"},
        {"PlayerPosition", "@marker"},
        {"Enables", {"@apron"}},
        {"Disables", {"@chair"}},
        {"AnimObj",
         json::array({{{"animObj", "@oven"},
                       {"AnimName", "Wave"},
                       {"waitInAnim", 0.5},
                       {"Sound", "key"},
                       {"EnableObj", {"@fire"}},
                       {"DisableObj", {"@lid"}}},
                      {{"waitInAnim", 0.4}, {"Sound", "click"}, {"EnableObj", {"@smoke"}}},
                      {{"animObj", "@door"}, {"AnimName", "Talk"}, {"waitInAnim", 0.3}}})}};
    // A given field replaces the default of the same key as a whole, lists included; nothing is
    // merged. A null value therefore overrides the default reference, as the test with an empty
    // Next uses.
    for (auto& [k, v] : fields.items()) task[k] = v;
    add(volume("task", {10.0f, 1.0f, 10.0f}, json::array({task})));
    if (load_now) {
      EXPECT_TRUE(load()) << w.error_text();
    }
  }
  AnimationTask* task() { return w.component<AnimationTask>("task"); }
  GameManager& gm() { return get<GameManager>("gm"); }
  bool press() { return w.runtime().service<Ui>().click(obj("pickBtn")); }
  void enter() { put("mother", kInside); }
  // Walks in and waits until the pick button shows.
  void ready() {
    enter();
    // The 300 steps are a limit, so a button that never comes fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 300 && !on("pickBtn"); ++i) w.step();
    ASSERT_TRUE(on("pickBtn"));
  }
  bool follow_camera() { return get<RPGCamera>("mainCam").enabled(); }
};

TEST(AnimationTask, TakesThePickButtonOverAndWritesItsInstruction) {
  Animate a;
  // Nobody has walked in yet; loading the scene is enough for the task to set both.
  EXPECT_EQ(a.get<Image>("pickBtn").sprite.name, "speaker_son");
  EXPECT_EQ(a.get<Text>("levelInfo").text, "Bake a cake");
}

TEST(AnimationTask, WalkingInHidesTheInterfaceAndASecondLaterSwitchesItsListsAndPlacesThePlayer) {
  Animate a;
  a.gm().GuiOn();
  a.put("son", kInside);
  // Longer than the second after which a walk-in acts, so a wrongly accepted son would have shown
  // by now.
  a.w.run_for(1.5);
  EXPECT_TRUE(a.on("pauseBtn")) << "only the player sets it off";
  a.enter();
  EXPECT_FALSE(a.on("pauseBtn"));
  // 0.9 s and then 0.2 s more check the lists on both sides of the one-second mark.
  a.w.run_for(0.9);
  EXPECT_FALSE(a.on("apron"));
  a.w.run_for(0.2);
  EXPECT_TRUE(a.on("apron"));
  EXPECT_FALSE(a.on("chair"));
  const Transform& mother = a.obj("mother").transform();
  EXPECT_NEAR(mother.position().x, 11.0f, 1e-3f);
  EXPECT_NEAR(mother.position().z, 9.0f, 1e-3f);
  // The marker stands at height 2, yet she is expected on the ground: only its x, z and turn show
  // in where she ends up.
  EXPECT_NEAR(mother.position().y, 0.0f, 0.05f);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(mother.rotation()).y), 45.0f, 1e-2f);
}

struct FramingCase {
  const char* name;
  json fields;
  double button_at;  // seconds after walking in
};

std::ostream& operator<<(std::ostream& os, const FramingCase& c) { return os << c.name; }

class AnimationTaskFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(AnimationTaskFraming, ThePickButtonComesOneSecondAfterAJumpAndTwoAfterAGlide) {
  Animate a(GetParam().fields);
  a.enter();
  // Stops 0.05 s short of the moment and then goes 0.05 s past it, for example 1.95 s and 2.05 s
  // for a button due at 2.0.
  a.w.run_for(GetParam().button_at - 0.05);
  EXPECT_FALSE(a.on("pickBtn"));
  a.w.run_for(0.1);
  EXPECT_TRUE(a.on("pickBtn"));
}

// The times include the second between walking in and framing: 1 + 1 = 2 s with a jump or no
// camera target, and 1 + 2 = 3 s with a glide.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationTaskFraming,
                         ::testing::Values(FramingCase{"NoCamera", json::object(), 2.0},
                                           FramingCase{"Jump", {{"CamTarget", "@camTarget"}}, 2.0},
                                           FramingCase{"Glide",
                                                       {{"CamTarget", "@camTarget"},
                                                        {"CamLerp", true},
                                                        {"lerpSec", 0.5}},
                                                       3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationTask, AJumpPutsTheCameraOnTheTargetAndAGlideMovesItThere) {
  for (const bool glide : {false, true}) {
    Animate a(json{{"CamTarget", "@camTarget"}, {"CamLerp", glide}, {"lerpSec", 0.5}});
    // Taken before the walk-in, as the yardstick for how much of the way a glide has covered when
    // the button shows.
    const float before = glm::distance(a.obj("mainCam").transform().position(), kTarget);
    a.ready();
    // Both ways of framing need the follow camera off, while the glide component is on for a glide
    // only.
    EXPECT_FALSE(a.follow_camera());
    EXPECT_EQ(a.get<CameraLerp>("mainCam").enabled(), glide);
    const float off = glm::distance(a.obj("mainCam").transform().position(), kTarget);
    if (glide) {
      EXPECT_LT(off, 0.2f * before);  // an exponential approach: most of the way, not there
      EXPECT_GT(off, 0.0f);
    } else {
      EXPECT_NEAR(off, 0.0f, 1e-4f);
    }
  }
}

// Counted from the press, the entries start at 0, 0.5 and 0.9 s, the last wait ends at 1.2 s and
// the task finishes a second later, at 2.2 s. The waits below add up to 0.46, 0.52, 0.88, 0.94,
// 2.14 and 2.24 s, one on each side of a change.
TEST(AnimationTask, TheButtonPlaysTheSequenceEntryByEntry) {
  Animate a;
  a.w.prefs().set_int("SoundOnPref", 0);
  Audio& audio = a.w.runtime().service<Audio>();
  a.ready();
  ASSERT_TRUE(a.press());
  EXPECT_FALSE(a.on("pickBtn"));
  EXPECT_EQ(a.get<AnimationController>("oven").current_state(), "Wave");
  EXPECT_TRUE(a.on("fire"));
  EXPECT_FALSE(a.on("lid"));
  ASSERT_EQ(audio.played("key").size(), 1u) << "the sequence's sounds ignore the sound setting";
  EXPECT_FLOAT_EQ(audio.played("key")[0].volume, 1.0f);
  EXPECT_FALSE(a.on("smoke"));

  a.w.run_for(0.46);
  EXPECT_FALSE(a.on("smoke"));
  a.w.run_for(0.06);
  EXPECT_TRUE(a.on("smoke")) << "an entry without an object still switches its lists";
  EXPECT_EQ(audio.played("click").size(), 1u) << "and plays its sound";
  EXPECT_FALSE(a.on("door"));

  a.w.run_for(0.36);
  EXPECT_FALSE(a.on("door")) << "and waits its waitInAnim";
  a.w.run_for(0.06);
  EXPECT_TRUE(a.on("door"));
  EXPECT_EQ(a.get<AnimationController>("door").current_state(), "Talk");

  a.w.run_for(1.2);
  EXPECT_FALSE(a.on("nextStep"));
  a.w.run_for(0.1);
  EXPECT_TRUE(a.on("nextStep"));
  // The component is looked up afresh on each call, so null here means that the task is gone from
  // the scene.
  EXPECT_EQ(a.task(), nullptr);
  EXPECT_TRUE(a.on("pauseBtn"));
}

TEST(AnimationTask, ControlsOffLeavesTheInterfaceHiddenAndAnEmptyNextIsSkipped) {
  Animate a(json{{"ControlsOff", true}, {"Next", nullptr}});
  a.ready();
  ASSERT_TRUE(a.press());
  // Well past the 2.2 s at which the default sequence finishes.
  a.w.run_for(3.0);
  EXPECT_EQ(a.task(), nullptr);
  EXPECT_FALSE(a.on("pauseBtn"));
  EXPECT_FALSE(a.on("nextStep"));
  // A null Next has to be passed over quietly; trying to switch it on would be expected to leave a
  // fault in the log.
  EXPECT_FALSE(a.w.log().contains("fault in"));
}

// What the main camera's two components should be once the task is gone: the follow camera on or
// off, and the glide left enabled or not.
struct ComeBackCase {
  const char* name;
  json fields;
  bool follow_camera_after;
  bool glide_enabled_after;
};

std::ostream& operator<<(std::ostream& os, const ComeBackCase& c) { return os << c.name; }

class AnimationTaskComeBack : public ::testing::TestWithParam<ComeBackCase> {};

TEST_P(AnimationTaskComeBack, TheFollowCameraTakesOverAtTheEndUnlessKeepAngle) {
  Animate a(GetParam().fields);
  a.ready();
  ASSERT_TRUE(a.press());
  // Long enough for the slowest case, a glide that comes back: 1.2 s of sequence, 1 s after it and
  // 0.5 s of gliding make 2.7 s.
  a.w.run_for(4.0);
  ASSERT_EQ(a.task(), nullptr);
  EXPECT_EQ(a.follow_camera(), GetParam().follow_camera_after);
  EXPECT_EQ(a.get<CameraLerp>("mainCam").enabled(), GetParam().glide_enabled_after);
}

// KeepAngle leaves the framing as it was during the task, so the follow camera stays off, and
// after a glide the glide component stays on.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationTaskComeBack,
    ::testing::Values(
        ComeBackCase{"Jump", {{"CamTarget", "@camTarget"}}, true, false},
        ComeBackCase{
            "JumpKeepAngle", {{"CamTarget", "@camTarget"}, {"KeepAngle", true}}, false, false},
        // The glide's own come-back ends in the same frame as the task's wait and switches it off.
        ComeBackCase{"Glide",
                     {{"CamTarget", "@camTarget"}, {"CamLerp", true}, {"lerpSec", 0.5}},
                     true,
                     false},
        ComeBackCase{
            "GlideKeepAngle",
            {{"CamTarget", "@camTarget"}, {"CamLerp", true}, {"lerpSec", 0.5}, {"KeepAngle", true}},
            false,
            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationTask, AGlideComesBackToWhereTheCameraWasBeforeTheTask) {
  Animate a(json{{"CamTarget", "@camTarget"}, {"CamLerp", true}, {"lerpSec", 0.5}});
  a.enter();
  a.w.run_for(0.9);  // she stands still: the follow camera rests where the glide will start
  const glm::vec3 before = a.obj("mainCam").transform().position();
  // Brings the total to 3.05 s after walking in, just past the 3 s at which a glide's button
  // appears.
  a.w.run_for(2.15);
  ASSERT_TRUE(a.on("pickBtn"));
  ASSERT_TRUE(a.press());
  a.w.run_for(1.2 + 1.0 + 0.5);  // the sequence, the second after it, the glide back
  EXPECT_TRUE(a.follow_camera());
  // Compares the place the glide aims at, not the camera's own position, because the follow camera
  // is enabled again by now and may have moved it.
  EXPECT_LT(glm::distance(a.get<CameraLerp>("mainCam").Pos->position(), before), 1e-3f)
      << "the glide back aims at the stored place";
}

TEST(AnimationTask, WalkingInAgainBeforeTheButtonRunsTheWalkInAgain) {
  Animate a;
  a.ready();
  // Switched off by hand so that only a second walk-in can bring it back.
  a.obj("apron").set_active(false);
  a.put("mother", {10.0f, 0.0f, 0.0f});
  a.enter();
  // Just over the second that the walk-in waits before it switches its lists.
  a.w.run_for(1.1);
  EXPECT_TRUE(a.on("apron"));
  EXPECT_TRUE(a.task() != nullptr);
}

}  // namespace
}  // namespace hollyfen
