// Carrying with a holding pose: which pose, when the pose ends, the camera's return and the
// sound that plays whatever the setting.
#include "game/tasks/updated_pick.h"

#include <ostream>

#include <gtest/gtest.h>

#include "game/characters/camera_lerp.h"
#include "game/characters/camera_temp_pos.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/physics/box_collider.h"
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

// The item's starting place and the place of its put-down twin differ, so the test can tell the
// carried copy's return from the twin's appearance.
constexpr glm::vec3 kTrayAt{10.0f, 1.0f, 12.0f};
constexpr glm::vec3 kTrayOnTable{12.0f, 1.0f, 12.0f};

// The objects glideTo, post and marker do nothing until a test names them in fields. With load_now
// false the caller can still change the scene or the preferences, and must then call load() before
// using any object.
struct Tray : TaskScene {
  explicit Tray(json fields = json::object(), bool load_now = true) {
    add(thing("tray", true, kTrayAt));
    add(thing("trayOnTable", false, kTrayOnTable));
    add(thing("nextStep", false));
    add(thing("glideTo", true, {6.0f, 5.0f, 6.0f}));
    add(thing("post", true, {2.0f, 7.0f, 2.0f}));
    add(thing("marker", true, {11.0f, 4.0f, 9.0f}, {0.0f, 180.0f, 0.0f}));
    json task = {
        {"type", "UpdatedPick"}, {"Next", "@nextStep"},        {"ButtonSprite", "speaker_son"},
        {"Pickeditem", "@tray"}, {"DropItem", "@trayOnTable"}, {"DelayOnOff", 0.5},
        {"TwoHands", true}};
    for (auto& [k, v] : fields.items()) task[k] = v;
    add(volume("task", {10.0f, 1.0f, 10.0f}, json::array({task})));
    if (load_now) {
      EXPECT_TRUE(load()) << w.error_text();
    }
  }
  // Null once the task object is gone, where get() would throw. The loops below and the checks at
  // the end of a carry depend on that.
  UpdatedPick* task() { return w.component<UpdatedPick>("task"); }
  AnimationController& mother() { return get<AnimationController>("mother"); }
  // put() runs the frame with the contact, and one more gives the button time to appear. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void press() {
    put("mother", kInside);
    w.step();
    ASSERT_TRUE(w.runtime().service<Ui>().click(obj("pickBtn")));
  }
  // Waits for Pick, which turns true when the item starts gliding. It gives up after 200 frames (4
  // s), or at once if the task disappears.
  void wait_for_glide() {
    for (int i = 0; i < 200 && task() && !task()->Pick; ++i) w.step();
    ASSERT_TRUE(task() && task()->Pick);
  }
  // Stops when the task is gone or after 500 frames (10 s). It asserts nothing itself, so the
  // caller has to check that the end was reached.
  void run_to_end() {
    for (int i = 0; i < 500 && task(); ++i) w.step();
  }
};

// The son gets extra frames as well, so that a button or a Character that came late would still be
// noticed.
TEST(UpdatedPick, RemembersWhoStandsInTheVolumeAndShowsTheButtonOnlyThen) {
  Tray t;
  EXPECT_EQ(t.get<Image>("pickBtn").sprite.name, "speaker_son");
  t.put("son", kInside);
  t.w.step(2);
  EXPECT_FALSE(t.on("pickBtn"));
  EXPECT_FALSE(t.task()->Character);
  t.put("mother", kInside);
  t.w.step();
  EXPECT_TRUE(t.on("pickBtn"));
  EXPECT_EQ(t.task()->Character.try_get(), &t.obj("mother"));
}

// The button says what it does: a step where the mother's hands are full puts down.
TEST(UpdatedPick, TheButtonSaysPutDownWhileTheMotherHoldsSomething) {
  const struct {
    const char* pose;  // set before she walks in; empty: none
    const char* label;
  } cases[] = {{"", "Pick up"}, {"tray", "Put down"}, {"OneHandTray", "Put down"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Loading is put off so that the button can be given a Text first. DropTray is set just for
    // the cases that name a pose, and the pose itself is set on the mother before she walks in.
    Tray t(json{{"DropTray", *c.pose != 0}}, false);
    t.g.object("pickBtn")["components"].push_back({{"type", "Text"}, {"text", "?"}});
    ASSERT_TRUE(t.load()) << t.w.error_text();
    if (*c.pose) t.mother().set_bool(c.pose, true);
    t.put("mother", kInside);
    t.w.step();
    ASSERT_TRUE(t.on("pickBtn"));
    EXPECT_EQ(t.get<Text>("pickBtn").text, c.label);
  }
}

// The marker stands at (11, 4, 9). The mother takes its x and z but stays on the floor, so her
// height is checked against 0 and not 4.
TEST(UpdatedPick, PressingStartsTheCarryWithTheVolumeAndButtonGone) {
  Tray t(json{{"Rotation", "@marker"}, {"Pos", true}});
  t.press();
  EXPECT_FALSE(t.get<BoxCollider>("task").enabled());
  EXPECT_FALSE(t.on("pickBtn"));
  t.wait_for_glide();
  const Transform& mother = t.obj("mother").transform();
  EXPECT_NEAR(mother.position().x, 11.0f, 1e-3f);
  EXPECT_NEAR(mother.position().z, 9.0f, 1e-3f);
  EXPECT_NEAR(mother.position().y, 0.0f, 0.05f);
  EXPECT_TRUE(t.on("tray"));
  t.run_to_end();
  EXPECT_TRUE(t.on("nextStep"));
  EXPECT_FALSE(t.on("tray"));
  EXPECT_TRUE(t.on("trayOnTable"));
  EXPECT_NEAR(glm::distance(t.obj("tray").transform().position(), kTrayAt), 0.0f, 1e-4f)
      << "the carried copy is back at its starting place";
}

// TwoHands chooses the bool: "tray" when true, "OneHandTray" when false. The last four fields are
// the expected bools, first during the carry and then after the task is gone.
struct PoseCase {
  const char* name;
  bool two_hands;
  bool drop_tray;
  bool tray_while_carrying;
  bool one_hand_while_carrying;
  bool tray_after;
  bool one_hand_after;
};

// Lets GoogleTest print the case's name in a failure message instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const PoseCase& c) { return os << c.name; }

class UpdatedPickPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(UpdatedPickPose, TakesTheHoldingPoseWhileCarryingAndDropTrayEndsBoth) {
  const PoseCase& p = GetParam();
  Tray t(json{{"TwoHands", p.two_hands}, {"DropTray", p.drop_tray}});
  t.press();
  t.wait_for_glide();
  EXPECT_EQ(t.mother().get_bool("tray"), p.tray_while_carrying);
  EXPECT_EQ(t.mother().get_bool("OneHandTray"), p.one_hand_while_carrying);
  t.run_to_end();
  ASSERT_EQ(t.task(), nullptr);
  EXPECT_EQ(t.mother().get_bool("tray"), p.tray_after);
  EXPECT_EQ(t.mother().get_bool("OneHandTray"), p.one_hand_after);
}

// OneHandDropped, for example, reads: not two hands, a drop step, so "OneHandTray" alone during
// the carry and neither bool afterwards. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdatedPickPose,
    ::testing::Values(PoseCase{"TwoHandsKept", true, false, true, false, true, false},
                      PoseCase{"OneHandKept", false, false, false, true, false, true},
                      PoseCase{"TwoHandsDropped", true, true, true, false, false, false},
                      PoseCase{"OneHandDropped", false, true, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// This step's own pose would be "OneHandTray", so clearing "tray" as well shows that a drop ends
// both, whichever was taken and by whichever step.
TEST(UpdatedPick, ADropStepEndsAPoseTakenByAnEarlierStep) {
  Tray t(json{{"TwoHands", false}, {"DropTray", true}});
  t.mother().set_bool("tray", true);  // an earlier carry left both hands on a tray
  t.press();
  t.run_to_end();
  EXPECT_FALSE(t.mother().get_bool("tray"));
  EXPECT_FALSE(t.mother().get_bool("OneHandTray"));
}

// The last field says whether the RPGCamera is enabled again once the task is over.
struct CameraCase {
  const char* name;
  json fields;
  bool follow_camera_back;
};

std::ostream& operator<<(std::ostream& os, const CameraCase& c) { return os << c.name; }

class UpdatedPickCamera : public ::testing::TestWithParam<CameraCase> {};

// The follow camera is first seen off during the carry; without that check, a camera that was
// never switched away would pass the cases that expect it back.
TEST_P(UpdatedPickCamera, AGlideAlwaysComesBackAPostOnlyWithoutKeepAngle) {
  Tray t(GetParam().fields);
  t.press();
  t.wait_for_glide();
  EXPECT_FALSE(t.get<RPGCamera>("mainCam").enabled());
  t.run_to_end();
  ASSERT_EQ(t.task(), nullptr);
  // The task is already gone here; the camera gets three more frames to return.
  t.w.step(3);
  EXPECT_EQ(t.get<RPGCamera>("mainCam").enabled(), GetParam().follow_camera_back);
}

// keepAngle is set in both a glide and a post case, but it keeps the follow camera away only after
// the post.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdatedPickCamera,
    ::testing::Values(CameraCase{"GlideKeepAngle",
                                 {{"Camlerp", "@glideTo"}, {"lerpTime", 0.4}, {"keepAngle", true}},
                                 true},
                      CameraCase{"Post", {{"CamPos", "@post"}}, true},
                      CameraCase{
                          "PostKeepAngle", {{"CamPos", "@post"}, {"keepAngle", true}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After 0.1 s the 0.4 s glide is still under way and Pick is already true, while the post case has
// not begun to carry.
TEST(UpdatedPick, AGlideDoesNotHoldTheCarryBackButAPostDoes) {
  for (const bool glide : {true, false}) {
    Tray t(glide ? json{{"Camlerp", "@glideTo"}, {"lerpTime", 0.4}} : json{{"CamPos", "@post"}});
    t.press();
    t.w.run_for(0.1);  // past the two settling pauses of 0.02 s
    EXPECT_EQ(t.task()->Pick, glide) << (glide ? "glide" : "post");
    t.w.run_for(1.0);
    // The glide is not looked at again: its carry lasts 1 s and began within the first 0.1 s, so
    // by now it may be over.
    if (!glide) {
      EXPECT_TRUE(t.task()->Pick) << "a second after the post";
    }
  }
}

// The carry lasts DelayOnOff + 0.5 s from the moment the item starts gliding.
TEST(UpdatedPick, TheCarryLastsDelayOnOffAndHalfASecond) {
  for (const double delay : {0.0, 0.5, 1.5}) {
    SCOPED_TRACE("DelayOnOff " + std::to_string(delay));
    // ExtraDelay keeps the task alive for a while after the put-down. Without that time the task
    // could be gone before its Pick is read as false.
    Tray t(json{{"DelayOnOff", delay}, {"ExtraDelay", 1.0}});
    t.press();
    t.wait_for_glide();
    // Looks 0.06 s before the expected end, and the next wait goes to 0.04 s after it. With a
    // delay of 1.5 the carry lasts 2 s, so the looks fall at 1.94 s and 2.04 s.
    t.w.run_for(delay + 0.5 - 0.06);
    EXPECT_TRUE(t.task()->Pick) << "still carrying";
    EXPECT_FALSE(t.on("trayOnTable"));
    t.w.run_for(0.1);
    ASSERT_NE(t.task(), nullptr);
    EXPECT_FALSE(t.task()->Pick) << "put down";
    EXPECT_TRUE(t.on("trayOnTable"));
  }
}

// The setting is off before the level loads, and still the sound has to play exactly once and at
// full volume.
TEST(UpdatedPick, ItsSoundPlaysEvenWithSoundEffectsOff) {
  Tray t(json{{"Sound", "key"}}, false);
  t.w.prefs().set_int("SoundOnPref", 0);
  ASSERT_TRUE(t.load()) << t.w.error_text();
  t.press();
  t.wait_for_glide();
  const auto played = t.w.runtime().service<Audio>().played("key");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
}

// The button is switched on by hand, as nobody has entered and Character is empty. The press is
// accepted; the trouble shows up shortly afterwards as a fault in the log, not as an exception in
// the test.
TEST(UpdatedPick, PressedWithoutAnyoneInTheVolumeItLogsTheMissingCharacter) {
  Tray t;
  t.obj("pickBtn").set_active(true);
  ASSERT_TRUE(t.w.runtime().service<Ui>().click(t.obj("pickBtn")));
  t.w.run_for(0.2);
  EXPECT_TRUE(t.w.log().contains("fault in UpdatedPick"));
}

}  // namespace
}  // namespace hollyfen
