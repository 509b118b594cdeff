// Carrying with the pick button: the button while the player stands in the volume, the glide,
// the drop, the camera moves, the sound and the hand-over to the next step.
#include "game/tasks/pick_dropitem.h"

#include <cmath>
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
using testing::kOutside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Plays a carry from the pick button to the hand-over and checks each stage in the scene. The
// moving cup and its hidden twin cupOnTable mark the two ends of the glide. The helpers build on
// each other: stand_in brings up the button, press_and_wait_for_glide presses it and stops as the
// item starts to move, and run_to_end steps until the task object is gone. After that task()
// returns null, so a test that looks at the step past the drop keeps it alive with ExtraDelay.
constexpr glm::vec3 kCupAt{10.0f, 1.0f, 12.0f};
// Four units from kCupAt along x, which is the 4.0 the glide test counts down from.
constexpr glm::vec3 kCupOnTable{14.0f, 1.0f, 12.0f};

// The id is a parameter so that one scene can hold several carries. They all get the same place,
// so a test that adds a second one moves it.
json pick_task(const std::string& id, json fields) {
  json task = {{"type", "PickDropitem"},     {"statement", "Carry the cup"},
               {"Next", "@nextStep"},        {"ButtonSprite", "speaker_son"},
               {"PickedItem", "@cup"},       {"DropItem", "@cupOnTable"},
               {"DelayOnOff", 0.5},          {"ExtraDelay", 0.0},
               {"EnableObjects", {"@lamp"}}, {"DisableObjects", {"@plate"}}};
  // As with the defaults of any step built here, a given field replaces the whole default value,
  // so an empty array really clears a list.
  for (auto& [k, v] : fields.items()) task[k] = v;
  return volume(id, {10.0f, 1.0f, 10.0f}, json::array({task}));
}

struct Carry : TaskScene {
  explicit Carry(json fields = json::object(), bool load_now = true) {
    // The two cups are turned 30 and 120 degrees, so a check of the rotation can tell which of
    // them was copied.
    add(thing("cup", true, kCupAt, {0.0f, 30.0f, 0.0f}));
    add(thing("cupOnTable", false, kCupOnTable, {0.0f, 120.0f, 0.0f}));
    add(thing("nextStep", false));
    add(thing("lamp", false));
    add(thing("plate"));
    add(thing("glideTo", true, {6.0f, 5.0f, 6.0f}, {30.0f, 0.0f, 0.0f}));
    add(thing("post", true, {2.0f, 7.0f, 2.0f}));
    add(pick_task("task", std::move(fields)));
    if (load_now) {
      EXPECT_TRUE(load()) << w.error_text();
    }
  }
  // Returns a pointer, unlike gm(), because the component goes away when the step hands over.
  // Fetch it anew after each run of the clock instead of keeping it.
  PickDropitem* task() { return w.component<PickDropitem>("task"); }
  GameManager& gm() { return get<GameManager>("gm"); }
  bool press() { return w.runtime().service<Ui>().click(obj("pickBtn")); }
  // Walks in; the button comes with the first step she stays inside, the one after entering.
  void stand_in() {
    put("mother", kInside);
    w.step();
  }
  // Presses the button and runs until the item starts gliding.
  void press_and_wait_for_glide() {
    // An ASSERT that fails in a helper leaves only the helper. The failure is recorded, but the
    // calling test goes on with its next line.
    stand_in();
    ASSERT_TRUE(press());
    // The clock moves 0.02 s a step, so 200 steps give the item 4 s to start before the next check
    // fails the test.
    for (int i = 0; i < 200 && !task()->Pick; ++i) w.step();
    ASSERT_TRUE(task()->Pick);
  }
  // Runs until the step has handed over (its object is gone), at most `seconds`.
  void run_to_end(double seconds = 10.0) {
    // Fifty steps make a second, so the default limit is 500 steps. The limit ends the loop
    // without a failure, and callers check task() themselves.
    for (int i = 0; i < seconds * 50 && task(); ++i) w.step();
  }
};

TEST(PickDropitem, TakesThePickButtonOverAndWritesItsInstruction) {
  Carry c;
  EXPECT_EQ(c.get<Image>("pickBtn").sprite.name, "speaker_son");
  EXPECT_EQ(c.get<Text>("levelInfo").text, "Carry the cup");
  EXPECT_FALSE(c.on("pickBtn"));
}

// The mother alone decides: the button goes when she leaves although the son is still inside, and
// his leaving later changes nothing.
TEST(PickDropitem, ThePickButtonShowsOnlyWhileThePlayerStandsInTheVolume) {
  Carry c;
  c.put("son", kInside);  // someone else walking through
  c.w.step(3);
  EXPECT_FALSE(c.on("pickBtn"));
  c.stand_in();
  EXPECT_TRUE(c.on("pickBtn"));
  c.w.step(5);
  EXPECT_TRUE(c.on("pickBtn"));
  c.put("mother", kOutside);
  EXPECT_FALSE(c.on("pickBtn"));
  c.put("son", kOutside);
  EXPECT_FALSE(c.on("pickBtn"));
}

TEST(PickDropitem, PressingTurnsTheVolumeOffAndHidesButtonInterfaceAndInstruction) {
  Carry c;
  // Shows the interface first, so that the hidden pause button below is the work of the press.
  c.gm().GuiOn();
  c.stand_in();
  ASSERT_TRUE(c.press());
  EXPECT_FALSE(c.get<BoxCollider>("task").enabled());
  EXPECT_FALSE(c.on("pickBtn"));
  EXPECT_FALSE(c.on("pauseBtn"));
  EXPECT_EQ(c.get<Text>("levelInfo").text, "");
  c.w.step(5);
  EXPECT_FALSE(c.on("pickBtn")) << "standing on in a volume that is off shows nothing";
}

TEST(PickDropitem, TheItemGlidesTowardsItsPlaceAndIsPutBackWhenTheDropItemShows) {
  // The pause of one second after the drop keeps the step alive long enough to look at Pick and at
  // the cup that was put back.
  Carry c(json{{"ExtraDelay", 1.0}});
  c.press_and_wait_for_glide();
  EXPECT_TRUE(c.on("cup"));
  EXPECT_FALSE(c.on("cupOnTable"));
  c.w.step();
  const float first = glm::distance(c.obj("cup").transform().position(), kCupOnTable);
  EXPECT_LT(first, 4.0f);
  // One step covers 0.02 / 0.5 = 0.04 of the distance, so 4.0 becomes 3.84. The next step covers
  // 0.04 of those 3.84, so the item slows down as it gets closer.
  EXPECT_NEAR(first, 4.0f * (1.0f - 0.02f / 0.5f), 1e-3f)
      << "each frame covers dt / DelayOnOff of what is left";
  c.w.step(10);
  EXPECT_LT(glm::distance(c.obj("cup").transform().position(), kCupOnTable), first);
  // Still gliding after eleven steps, or 0.22 s. The lists must wait until the item is put down.
  EXPECT_FALSE(c.on("lamp"));

  c.w.run_for(1.0);  // the glide lasts DelayOnOff + 0.5 s
  EXPECT_TRUE(c.on("lamp"));
  EXPECT_FALSE(c.on("plate"));
  EXPECT_FALSE(c.on("cup"));
  EXPECT_TRUE(c.on("cupOnTable"));
  ASSERT_NE(c.task(), nullptr) << "the pause after the drop is still running";
  EXPECT_FALSE(c.task()->Pick);
  const Transform& cup = c.obj("cup").transform();
  // The hidden cup is back where it was picked up, with its old heading of 30 degrees. The chain
  // test below relies on this when it uses the cup as a drop item.
  EXPECT_NEAR(glm::distance(cup.position(), kCupAt), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(cup.rotation()).y), 30.0f, 1e-2f);
}

// The carry lasts DelayOnOff + 0.5 s from the moment the item starts gliding.
TEST(PickDropitem, TheCarryLastsDelayOnOffAndHalfASecond) {
  for (const double delay : {0.0, 0.5, 1.5}) {
    SCOPED_TRACE("DelayOnOff " + std::to_string(delay));
    Carry c(json{{"DelayOnOff", delay}, {"ExtraDelay", 1.0}});
    c.press_and_wait_for_glide();
    // Stops three steps short of the end and then runs to 0.04 s past it. For a delay of 0.5 that
    // is 0.94 s, still carrying, and 1.04 s, put down.
    c.w.run_for(delay + 0.5 - 0.06);
    EXPECT_TRUE(c.task()->Pick) << "still carrying";
    EXPECT_FALSE(c.on("cupOnTable"));
    c.w.run_for(0.1);
    ASSERT_NE(c.task(), nullptr);
    EXPECT_FALSE(c.task()->Pick) << "put down";
    EXPECT_TRUE(c.on("cupOnTable"));
  }
}

// There is no time constant to divide by, so the first frame has to cover the whole way at once,
// both in place and in rotation.
TEST(PickDropitem, ADelayOnOffOfZeroPutsTheItemOnItsPlaceInTheFirstFrameOfTheGlide) {
  Carry c(json{{"DelayOnOff", 0.0}});
  c.press_and_wait_for_glide();
  c.w.step();
  const Transform& cup = c.obj("cup").transform();
  EXPECT_NEAR(glm::distance(cup.position(), kCupOnTable), 0.0f, 1e-4f);
  // The dot product of two unit quaternions is 1 or -1 when they stand for the same rotation,
  // hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(cup.rotation(), c.obj("cupOnTable").transform().rotation())), 1.0f,
              1e-5f);
}

TEST(PickDropitem, AGlideWithoutATimeConstantStaysPutWhileTheGameIsPaused) {
  Carry c(json{{"DelayOnOff", 0.0}});
  c.press_and_wait_for_glide();
  // With the scale at 0 a frame takes no time, and a share worked out as 0 / 0 would be NaN. A NaN
  // position would never recover, so the checks below ask for finite values and then for the
  // normal jump once time runs again.
  c.w.time().set_scale(0.0f);  // the pause panel opens mid-carry
  c.w.step(3);
  const glm::vec3 cup = c.obj("cup").transform().position();
  EXPECT_TRUE(std::isfinite(cup.x) && std::isfinite(cup.y) && std::isfinite(cup.z));
  EXPECT_FALSE(c.w.log().contains("fault in PickDropitem"));
  c.w.time().set_scale(1.0f);
  c.w.step();
  EXPECT_NEAR(glm::distance(c.obj("cup").transform().position(), kCupOnTable), 0.0f, 1e-4f);
}

// GuiOn is not called here, so the pause button seen at the end was shown by the step itself.
TEST(PickDropitem, TheStepHandsOverToNextAndGivesTheInterfaceBack) {
  Carry c;
  c.press_and_wait_for_glide();
  c.run_to_end();
  ASSERT_EQ(c.task(), nullptr);
  EXPECT_TRUE(c.on("nextStep"));
  EXPECT_TRUE(c.on("pauseBtn"));
}

TEST(PickDropitem, KeepControlsOffLeavesTheInterfaceHidden) {
  Carry c(json{{"KeepControlsOff", true}});
  c.gm().GuiOn();
  c.press_and_wait_for_glide();
  c.run_to_end();
  EXPECT_TRUE(c.on("nextStep"));
  EXPECT_FALSE(c.on("pauseBtn"));
}

// Placing and animation are both done by the time the item starts to glide. She takes x and z from
// the post but stays on the ground, although the post is 7 high.
TEST(PickDropitem, PlacesThePlayerAndPlaysTheTaskAnimationOnTheGameManagersPlayer) {
  Carry c(json{{"PlayerRotation", "@post"}, {"Pos", true}, {"anim", "Wave"}});
  c.press_and_wait_for_glide();
  const Transform& mother = c.obj("mother").transform();
  EXPECT_NEAR(mother.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(mother.position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(mother.position().y, 0.0f, 0.05f);
  EXPECT_EQ(c.get<AnimationController>("mother").current_state(), "Wave");
}

// The two targets are 6 units apart, so a camera within 1 unit of the glide's target is at least 5
// from the post. The earlier check at 0.1 s shows that the post component was not enabled at the
// start either.
TEST(PickDropitem, WithBothAGlideAndAPostOnlyTheGlideIsUsed) {
  Carry c(json{{"Camlerp", "@glideTo"}, {"lerpTime", 0.4}, {"CamPos", "@post"}});
  c.stand_in();
  ASSERT_TRUE(c.press());
  c.w.run_for(0.1);
  EXPECT_TRUE(c.get<CameraLerp>("mainCam").enabled());
  EXPECT_FALSE(c.get<CameraTempPos>("mainCam").enabled());
  EXPECT_FALSE(c.get<RPGCamera>("mainCam").enabled());
  c.w.run_for(0.9);
  const glm::vec3 cam = c.obj("mainCam").transform().position();
  EXPECT_LT(glm::distance(cam, glm::vec3(6.0f, 5.0f, 6.0f)), 1.0f)
      << "most of the way to the glide's target";
  EXPECT_GT(glm::distance(cam, glm::vec3(2.0f, 7.0f, 2.0f)), 3.0f) << "never at the post";
}

struct CameraReturnCase {
  const char* name;
  json fields;
  bool follow_camera_back;
};

std::ostream& operator<<(std::ostream& os, const CameraReturnCase& c) { return os << c.name; }

class PickDropitemCamera : public ::testing::TestWithParam<CameraReturnCase> {};

// The follow camera must be off once the carry is under way, or finding it enabled at the end
// would say nothing about a return.
TEST_P(PickDropitemCamera, TheCameraComesBackAtTheEndUnlessKeepAngle) {
  Carry c(GetParam().fields);
  c.press_and_wait_for_glide();
  EXPECT_FALSE(c.get<RPGCamera>("mainCam").enabled());
  c.run_to_end();
  ASSERT_EQ(c.task(), nullptr);
  // The component object is gone by now, so a glide back has to finish without it. One second
  // leaves ample room for the lerpTime of 0.4.
  c.w.run_for(1.0);  // a glide back takes lerpTime
  EXPECT_EQ(c.get<RPGCamera>("mainCam").enabled(), GetParam().follow_camera_back);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickDropitemCamera,
    ::testing::Values(
        CameraReturnCase{"Glide", {{"Camlerp", "@glideTo"}, {"lerpTime", 0.4}}, true},
        CameraReturnCase{"GlideKeepAngle",
                         {{"Camlerp", "@glideTo"}, {"lerpTime", 0.4}, {"keepAngle", true}},
                         false},
        CameraReturnCase{"Post", {{"CamPos", "@post"}}, true},
        CameraReturnCase{"PostKeepAngle", {{"CamPos", "@post"}, {"keepAngle", true}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickDropitem, ItsSoundFollowsTheSoundSetting) {
  for (int pref : {0, 1}) {
    Carry c(json{{"Sound", "key"}}, false);
    // Stored before loading, so that the step finds the setting when the scene starts.
    c.w.prefs().set_int("SoundOnPref", pref);
    ASSERT_TRUE(c.load()) << c.w.error_text();
    c.press_and_wait_for_glide();
    const auto played = c.w.runtime().service<Audio>().played("key");
    EXPECT_EQ(played.size(), pref == 1 ? 1u : 0u) << "SoundOnPref " << pref;
  }
}

// Both carries listen to the same button. The first is gone when the second is pressed, and a
// handler left behind would show up as a fault in the log.
TEST(PickDropitem, AChainOfCarriesSharesTheButtonAndAFinishedStepNeverAnswersIt) {
  Carry c(json::object(), false);
  // The second carry is the first one's next step: it takes the cup back.
  json second = pick_task("second", {{"Next", "@lamp"},
                                     {"PickedItem", "@cupOnTable"},
                                     {"DropItem", "@cup"},
                                     {"EnableObjects", json::array()},
                                     {"DisableObjects", json::array()},
                                     {"ButtonSprite", "speaker_mother"}});
  // Starts switched off so that it does not take over the button's picture until the first carry
  // turns it on as its next step.
  second["active"] = false;
  second["transform"]["position"] = {20, 1, 10};
  c.add(second);
  c.g.component("task", "PickDropitem")["Next"] = "@second";
  // The lamp is the second carry's Next. With the default list the first carry would light it, and
  // the check at the end would no longer prove that the second one handed over.
  c.g.component("task", "PickDropitem")["EnableObjects"] = json::array();
  ASSERT_TRUE(c.load()) << c.w.error_text();

  c.press_and_wait_for_glide();
  c.run_to_end();
  ASSERT_EQ(c.task(), nullptr);
  ASSERT_TRUE(c.on("second"));
  // Gives the newly activated step one frame to start and put its own picture on the button.
  c.w.step();
  EXPECT_EQ(c.get<Image>("pickBtn").sprite.name, "speaker_mother");

  c.put("mother", {20.0f, 0.0f, 10.0f});
  c.w.step();
  ASSERT_TRUE(c.press());
  // The glide takes 1 s with the default delay, so 3 s covers the whole second carry.
  c.w.run_for(3.0);
  EXPECT_FALSE(c.w.by_id("second")) << "the second carry ran to its end";
  EXPECT_TRUE(c.on("cup"));
  EXPECT_FALSE(c.on("cupOnTable"));
  EXPECT_TRUE(c.on("lamp"));
  EXPECT_FALSE(c.w.log().contains("fault in")) << "the first carry's handler stayed silent";
}

// A step that answers a press turns its own collider off, as the test of the press shows. The
// collider of the other step is therefore the evidence that it ignored a press made while it was
// inactive.
TEST(PickDropitem, AStepThatIsSwitchedOffDoesNotAnswerThePickButtonOfAnother) {
  Carry c(json::object(), false);
  json other = pick_task("other", {{"Next", "@lamp"}});
  other["transform"]["position"] = {20, 1, 10};
  c.add(other);
  ASSERT_TRUE(c.load()) << c.w.error_text();
  c.obj("other").set_active(false);  // started, then switched off by a list
  c.press_and_wait_for_glide();
  c.obj("other").set_active(true);
  EXPECT_TRUE(c.get<BoxCollider>("other").enabled()) << "its step can still be done later";
  EXPECT_FALSE(c.w.log().contains("fault in"));
}

// A missing item stops the load and the error names the field, unlike a missing picture on the
// button, which is only logged.
TEST(PickDropitem, ASceneWithoutTheItemsIsRefused) {
  Carry c(json::object(), false);
  c.g.component("task", "PickDropitem").erase("PickedItem");
  EXPECT_FALSE(c.load());
  EXPECT_NE(c.w.error_text().find("PickedItem"), std::string::npos) << c.w.error_text();
}

TEST(PickDropitem, APickButtonWithoutAPictureIsLoggedAndTheButtonStillWorks) {
  Carry c(json::object(), false);
  c.g.object("pickBtn")["components"].erase(1);  // the Image
  ASSERT_TRUE(c.load()) << c.w.error_text();
  EXPECT_TRUE(c.w.log().contains("fault in PickDropitem"));
  // The check lies in the helper: it fails the test if the press does not land or the item does
  // not start to glide.
  c.press_and_wait_for_glide();
}

}  // namespace
}  // namespace hollyfen
