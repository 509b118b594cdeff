// The general task step: who sets it off, placing the player, the camera post, the two moments
// of its lists, talks and walkers, the car stop, and walking in again.
#include "game/tasks/perform_task.h"

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "game/characters/camera_temp_pos.h"
#include "game/characters/nav_mesh_test.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::kOutside;
using testing::make_talk;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Runs the task step in a small simulated scene and checks what it leaves behind. A test builds a
// Task, whose volume at kTaskAt carries default fields that the test may override, then puts the
// mother inside it and runs the clock past the moment it is after. Results are read from the
// scene: which listed objects are on, which camera component is enabled, whether the pause button
// shows, and what the zone the game manager points at was told. Anything that edits the scene data
// has to come before load(), because the components are looked up in the loaded world.
constexpr glm::vec3 kTaskAt{10.0f, 1.0f, 10.0f};

// A task at kTaskAt that switches lamp on and plate off, lateOn on and lateOff off.
json perform_task(json fields) {
  // The main lists switch 0.5 s after entering and the late lists 1.0 s after entering. Both are
  // counted from the entry, so a test that runs 1.1 s sees both done.
  json task = {{"type", "PerformTask"},
               {"statement", "Water the plants"},
               {"EnableObjects", {"@lamp"}},
               {"DisableObject", {"@plate"}},
               {"LateEnableObjects", {"@lateOn"}},
               {"LateDisableObject", {"@lateOff"}},
               {"waitTime", 0.5},
               {"LateWaitTime", 1.0}};
  // An override replaces the whole value under its key. A list given by a test therefore takes the
  // place of the default list and is not joined to it.
  for (auto& [k, v] : fields.items()) task[k] = v;
  return task;
}

// The lamp and lateOn start off while plate and lateOff start on, so a switched list shows as a
// change in each direction.
struct Task : TaskScene {
  // Pass load_now as false when the test still has to change the scene data, add objects or store
  // a preference. It must then call load() itself before it uses get, obj or enter.
  explicit Task(json fields = json::object(), bool load_now = true) {
    add(thing("lamp", false));
    add(thing("plate"));
    add(thing("lateOn", false));
    add(thing("lateOff"));
    // Its place, height and heading all differ from the player's at kInside, so a copied position,
    // a copied height and a copied turn can be told apart.
    add(thing("marker", true, {12.0f, 3.0f, 11.0f}, {0.0f, 90.0f, 0.0f}));
    add(thing("post", true, {5.0f, 6.0f, 5.0f}, {20.0f, 45.0f, 0.0f}));
    add(volume("task", kTaskAt,
               json::array({{{"type", "MinimapMarker"}}, perform_task(std::move(fields))})));
    // A constructor cannot use ASSERT, which returns from the function it stands in. A failed load
    // is recorded here and the test body still runs on.
    if (load_now) {
      EXPECT_TRUE(load()) << w.error_text();
    }
  }
  PerformTask& task() { return get<PerformTask>("task"); }
  GameManager& gm() { return get<GameManager>("gm"); }
  void enter() { put("mother", kInside); }
  void leave() { put("mother", kOutside); }
  // True only when both lists have switched. A false result therefore does not prove that neither
  // has.
  [[nodiscard]] bool acted() { return on("lamp") && !on("plate"); }
  [[nodiscard]] bool late_done() { return on("lateOn") && !on("lateOff"); }
  // The pause button stands for the whole play interface. Tests that expect it hidden call GuiOn()
  // first, or the check would prove nothing when it had never been shown.
  [[nodiscard]] bool interface_shown() { return on("pauseBtn"); }
};

// Nobody has entered yet: the line is there once the scene has loaded.
TEST(PerformTask, WritesItsInstructionIntoTheInformationLine) {
  Task t;
  EXPECT_EQ(t.get<Text>("levelInfo").text, "Water the plants");
}

TEST(PerformTask, OnlyThePlayerSetsItOff) {
  Task t;
  t.put("son", kInside);  // a family member walking through
  // Two seconds is past both the 0.5 s and the 1.0 s moment, so a task set off by the son would
  // have switched its lists by now.
  t.w.run_for(2.0);
  EXPECT_FALSE(t.on("lamp"));
  EXPECT_TRUE(t.on("lateOff"));
  EXPECT_TRUE(t.get<MinimapMarker>("task").shown);
  EXPECT_FALSE(t.task().TempPlayer);

  t.gm().GuiOn();
  t.enter();
  // Read straight after entering, with no further run of the clock. The player, the interface and
  // the marker are dealt with at the entry and do not wait for waitTime.
  EXPECT_EQ(t.task().TempPlayer.try_get(), &t.obj("mother"));
  EXPECT_FALSE(t.interface_shown()) << "the task hides the play interface as it starts";
  EXPECT_FALSE(t.get<MinimapMarker>("task").shown) << "its target leaves the minimap";
  t.w.run_for(1.1);
  EXPECT_TRUE(t.acted());
  EXPECT_TRUE(t.late_done());
}

struct PlacingCase {
  const char* name;
  bool pos;
  glm::vec3 expected_xz_spot;  // where she stands afterwards
};

// Lets the test runner print a failing case by its name instead of as raw bytes. The other case
// types below have the same operator for the same reason.
std::ostream& operator<<(std::ostream& os, const PlacingCase& c) { return os << c.name; }

class PerformTaskPlacing : public ::testing::TestWithParam<PlacingCase> {};

// The turn is made in both cases and the move only with pos. Without it she stays at kInside and
// playerposition_xz keeps its zero value, which is how the last check tells that no spot was taken
// from the marker.
TEST_P(PerformTaskPlacing, TurnsThePlayerToTheMarkerAndMovesHerOnlyWithPos) {
  Task t(json{{"PlayerPosition", "@marker"}, {"pos", GetParam().pos}});
  t.enter();
  const Transform& mother = t.obj("mother").transform();
  EXPECT_NEAR(mother.position().x, GetParam().expected_xz_spot.x, 1e-3f);
  EXPECT_NEAR(mother.position().z, GetParam().expected_xz_spot.z, 1e-3f);
  EXPECT_NEAR(mother.position().y, 0.0f, 0.05f) << "she keeps her own height, not the marker's 3 m";
  // The y angle from glm comes in radians out of an arcsine, so it spans only -90 to 90 degrees. A
  // marker turned further than 90 would not read back as the angle it was given.
  EXPECT_NEAR(glm::eulerAngles(mother.rotation()).y, glm::radians(90.0f), 1e-3f);
  if (GetParam().pos) {
    EXPECT_NEAR(t.task().playerposition_xz.x, 12.0f, 1e-3f);
    EXPECT_NEAR(t.task().playerposition_xz.z, 11.0f, 1e-3f);
  } else {
    EXPECT_EQ(t.task().playerposition_xz, glm::vec3(0.0f));
  }
}

// The names returned here become part of the test names, so they may hold letters and digits only
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, PerformTaskPlacing,
                         ::testing::Values(PlacingCase{"TurnOnly", false, kInside},
                                           PlacingCase{"MoveAndTurn", true, {12.0f, 0.0f, 11.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimingCase {
  const char* name;
  bool cam_post;
  double action_at;  // seconds after entering
};

std::ostream& operator<<(std::ostream& os, const TimingCase& c) { return os << c.name; }

class PerformTaskTiming : public ::testing::TestWithParam<TimingCase> {};

// Looks 0.05 s before and 0.05 s after the expected moment. With a camera post that is 1.45 s,
// where nothing has switched, and 1.55 s, where both main lists have.
TEST_P(PerformTaskTiming, ActsWaitTimeAfterEnteringAndASecondLaterWithACameraPost) {
  // Moves the late moment far beyond the window, so it plays no part in either case.
  json fields = {{"LateWaitTime", 5.0}};
  if (GetParam().cam_post) fields["CamPos"] = "@post";
  Task t(fields);
  t.enter();
  t.w.run_for(GetParam().action_at - 0.05);
  EXPECT_FALSE(t.acted());
  t.w.run_for(0.1);
  EXPECT_TRUE(t.acted());
}

// Both cases keep the default waitTime of 0.5, and the post adds one second to it, which gives
// 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, PerformTaskTiming,
                         ::testing::Values(TimingCase{"NoCameraPost", false, 0.5},
                                           TimingCase{"CameraPost", true, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera is on its post by 0.55 s, well before the main lists switch at 1.5 s. The second run
// ends at 2.05 s, just after the late moment, when the follow camera is enabled, the post
// component is disabled and the interface is back.
TEST(PerformTask, CameraPostParksTheCameraAndTheLateMomentHandsItBack) {
  Task t(json{{"CamPos", "@post"}, {"LateWaitTime", 2.0}});
  t.enter();
  t.w.run_for(0.55);
  const Transform& cam = t.obj("mainCam").transform();
  EXPECT_NEAR(glm::distance(cam.position(), glm::vec3(5.0f, 6.0f, 5.0f)), 0.0f, 1e-3f);
  EXPECT_FALSE(t.get<RPGCamera>("mainCam").enabled());
  EXPECT_TRUE(t.get<CameraTempPos>("mainCam").enabled());
  t.w.run_for(1.5);
  EXPECT_TRUE(t.get<RPGCamera>("mainCam").enabled()) << "the follow camera takes over again";
  EXPECT_FALSE(t.get<CameraTempPos>("mainCam").enabled());
  EXPECT_TRUE(t.interface_shown());
}

TEST(PerformTask, WithACameraPostSheFacesTheMarkerThoughTheStickWasHeldAsSheEntered) {
  // The follow camera turns her to its heading while the stick is held: she came in walking.
  Task t(json{{"PlayerPosition", "@marker"}, {"CamPos", "@post"}, {"LateWaitTime", 3.0}});
  // The stick is held from before the entry until 0.3 s into the task, to cover the steps in which
  // the follow camera could still turn her after the task has.
  Input& in = t.w.runtime().service<Input>();
  in.set_axis("Vertical", 1.0f);
  t.enter();
  t.w.run_for(0.3);
  in.set_axis("Vertical", 0.0f);
  // Ends at 0.7 s. The late moment is at 3 s, so the camera is still away and the heading read
  // below is the one the task gave her.
  t.w.run_for(0.4);
  const Transform& mother = t.obj("mother").transform();
  EXPECT_NEAR(glm::eulerAngles(mother.rotation()).y, glm::radians(90.0f), 1e-3f);
}

// She walked in heading north; the task turns her east to face its work and shows it from a
// post. Back from the post, the camera looks the way it did before the view, not the way the
// post or her new facing look, so the stick's directions are where the player left them: W
// walks her on north.
TEST(PerformTask, BackFromAPostTheCameraHasItsHeadingFromBeforeAndWWalksThatWay) {
  Task t(json{{"PlayerPosition", "@marker"}, {"CamPos", "@post"}, {"LateWaitTime", 2.0}});
  RPGCamera& follow = t.get<RPGCamera>("mainCam");
  // Both values are set by hand and must come back exactly, which is why they are compared with
  // FLOAT_EQ further down.
  follow.x = 0.0f;
  follow.y = 20.0f;
  // Gives the follow camera one step with these values before the task takes the camera from it.
  t.w.step();
  t.enter();
  // Half a second past the late moment at 2 s, so the follow camera has had several steps to place
  // itself.
  t.w.run_for(2.5);
  // The heading and the walk below mean nothing unless the follow camera is running, so the test
  // stops here if it is not.
  ASSERT_TRUE(follow.enabled());
  EXPECT_FLOAT_EQ(follow.x, 0.0f);
  EXPECT_FLOAT_EQ(follow.y, 20.0f);
  const glm::vec3 view = t.obj("mainCam").transform().forward();
  // With x first and z second, atan2 gives 0 for a view along +z and 90 for one along +x. A camera
  // that kept the post's heading would read about 45, and one that took her new facing about 90.
  EXPECT_NEAR(glm::degrees(std::atan2(view.x, view.z)), 0.0f, 0.5f);

  Input& in = t.w.runtime().service<Input>();
  const glm::vec3 from = t.obj("mother").transform().position();
  in.set_axis("Vertical", 1.0f);
  t.w.run_for(0.5);
  in.set_axis("Vertical", 0.0f);
  const glm::vec3 walked = t.obj("mother").transform().position() - from;
  EXPECT_GT(walked.z, 0.3f);
  // Sideways drift has to stay under a tenth of the way forward. The check before it makes sure
  // walked.z is positive, so the limit is a real one.
  EXPECT_LT(std::abs(walked.x), 0.1f * walked.z) << "she walks along the camera's heading";
}

// Runs to the same point past the late moment as the test above, but with KeepAngle the two camera
// components stay as the task set them.
TEST(PerformTask, KeepAngleLeavesTheCameraOnItsPost) {
  Task t(json{{"CamPos", "@post"}, {"LateWaitTime", 2.0}, {"KeepAngle", true}});
  t.enter();
  t.w.run_for(2.5);
  EXPECT_FALSE(t.get<RPGCamera>("mainCam").enabled());
  EXPECT_TRUE(t.get<CameraTempPos>("mainCam").enabled());
  EXPECT_NEAR(glm::distance(t.obj("mainCam").transform().position(), glm::vec3(5.0f, 6.0f, 5.0f)),
              0.0f, 1e-3f);
}

// At 0.3 s the late moment of 0.2 s has passed and the main one of 1.0 s has not, and at 1.1 s
// both have. The late wait is thus not added to waitTime, and code that relies on the main lists
// being switched first would break here.
TEST(PerformTask, LateListsCanSwitchBeforeTheMainLists) {
  Task t(json{{"waitTime", 1.0}, {"LateWaitTime", 0.2}});
  t.enter();
  t.w.run_for(0.3);
  EXPECT_TRUE(t.late_done());
  EXPECT_FALSE(t.acted());
  t.w.run_for(0.8);
  EXPECT_TRUE(t.acted());
}

struct ControlsCase {
  const char* name;
  bool keep_controls_off;
  bool zone_control_off_before;  // an earlier task gave the controls back
  bool interface_after;
  // Without a dialogue the flag ends as the opposite of keep_controls_off, whatever it was before.
  // With a dialogue it reads the other way round: the dialogue tests below expect false by default
  // and true with KeepControlsOff.
  bool zone_control_off_after;
};

std::ostream& operator<<(std::ostream& os, const ControlsCase& c) { return os << c.name; }

class PerformTaskControls : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(PerformTaskControls, TheLateMomentGivesTheInterfaceBackUnlessKeptOff) {
  Task t(json{{"KeepControlsOff", GetParam().keep_controls_off}});
  t.gm().GuiOn();
  // Set before the entry, so a leftover value from an earlier task is in place when this one
  // starts. The third case needs it to show that true is cleared and not merely left alone.
  t.gm().PlayerPosition->controlOff = GetParam().zone_control_off_before;
  t.enter();
  t.w.run_for(1.1);
  EXPECT_EQ(t.interface_shown(), GetParam().interface_after);
  EXPECT_EQ(t.gm().PlayerPosition->controlOff, GetParam().zone_control_off_after)
      << "the zone's next talk leaves the controls as the task left them";
}

// Restored ends with the interface shown and the flag true. Both kept-off cases end with the
// interface hidden and the flag false, from either starting value.
INSTANTIATE_TEST_SUITE_P(Cases, PerformTaskControls,
                         ::testing::Values(ControlsCase{"Restored", false, false, true, true},
                                           ControlsCase{"KeptOff", true, false, false, false},
                                           ControlsCase{"KeptOffAfterATaskGaveThemBack", true, true,
                                                        false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks fall at 0.1 s, 0.3 s and 0.7 s, on either side of the action at 0.2 s and the late
// moment at 0.6 s. Root motion has to outlast the start of the animation and be cleared only by
// the late moment.
TEST(PerformTask, TaskAnimationPlaysAtTheActionAndRootMotionEndsAtTheLateMoment) {
  Task t(json{{"TaskAnim", "Wave"}, {"waitTime", 0.2}, {"LateWaitTime", 0.6}});
  AnimationController& mother = t.get<AnimationController>("mother");
  t.enter();
  mother.applyRootMotion = true;  // as a walk-through animation would leave it
  t.w.run_for(0.1);
  EXPECT_NE(mother.current_state(), "Wave");
  t.w.run_for(0.2);
  EXPECT_EQ(mother.current_state(), "Wave");
  EXPECT_TRUE(mother.applyRootMotion);
  t.w.run_for(0.4);
  EXPECT_FALSE(mother.applyRootMotion);
}

struct SoundCase {
  const char* name;
  // A value below zero skips the store, so the test can tell a setting that was never written from
  // one that was written as off. Both end in silence.
  int sound_pref;  // -1: never stored
  size_t played;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.name; }

class PerformTaskSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(PerformTaskSound, TaskSoundFollowsTheSoundSetting) {
  Task t(json{{"Sound", "key"}, {"waitTime", 0.1}}, false);
  // Stored before load(), so the setting is there when the scene starts.
  if (GetParam().sound_pref >= 0) t.w.prefs().set_int("SoundOnPref", GetParam().sound_pref);
  ASSERT_TRUE(t.load()) << t.w.error_text();
  Audio& audio = t.w.runtime().service<Audio>();
  t.enter();
  t.w.run_for(0.2);
  const auto played = audio.played("key");
  // Has to stop the test on a mismatch, because played[0] is read next.
  ASSERT_EQ(played.size(), GetParam().played);
  if (!played.empty()) {
    EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    EXPECT_EQ(played[0].object, t.obj("gm").path()) << "tasks play on the game manager's source";
  }
}

// NeverSet expects no sound, so the sound must be switched on explicitly to be heard.
INSTANTIATE_TEST_SUITE_P(Cases, PerformTaskSound,
                         ::testing::Values(SoundCase{"On", 1, 1}, SoundCase{"Off", 0, 0},
                                           SoundCase{"NeverSet", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PerformTask, EnteringAgainRunsTheWholeTaskAgain) {
  Task t;
  t.enter();
  t.w.run_for(1.1);
  ASSERT_TRUE(t.acted());
  // Undoes the first run by hand, or acted() would already be true before the second entry. lateOn
  // is left on, so for the second run late_done() rests on lateOff alone.
  t.obj("lamp").set_active(false);
  t.obj("plate").set_active(true);
  t.obj("lateOff").set_active(true);
  t.gm().GuiOn();
  t.leave();
  // Waits outside for as long as waitTime, to show that leaving does not set the lists off again.
  t.w.run_for(0.5);
  EXPECT_FALSE(t.acted());

  t.enter();
  EXPECT_FALSE(t.interface_shown());
  t.w.run_for(1.1);
  EXPECT_TRUE(t.acted()) << "the lists are switched again";
  EXPECT_TRUE(t.late_done());
}

// Compare the camera post test without a dialogue, where the late moment returns both camera and
// interface. Here the talk is still open at 2.1 s, so only the late lists may have switched and
// the rest stays with the talk.
TEST(PerformTask, WithADialogueTheZonesTalkRunsAndTheLateMomentOnlySwitchesItsList) {
  Task t(json{{"Dialogue", true}, {"CamPos", "@post"}, {"LateWaitTime", 2.0}}, false);
  // The talk belongs to the zone and not to the task, so it is written into zone 0 of the scene
  // data before loading.
  t.g.zone(0)["talk"] = json::array({make_talk(2, "chat")});
  ASSERT_TRUE(t.load()) << t.w.error_text();
  t.gm().GuiOn();
  t.enter();
  EXPECT_TRUE(t.on("dialog"));
  EXPECT_EQ(t.get<Text>("dialogText").text, "chat 0");
  t.w.run_for(2.1);
  EXPECT_TRUE(t.late_done());
  EXPECT_FALSE(t.interface_shown()) << "the talk gives the interface back when it closes";
  EXPECT_TRUE(t.get<CameraTempPos>("mainCam").enabled()) << "and the camera";
  EXPECT_FALSE(t.gm().PlayerPosition->controlOff);
}

// The flag is set at the entry, before any time has run, so the zone already has it when the talk
// closes.
TEST(PerformTask, DialogueWithKeepControlsOffTellsTheZoneToLeaveTheControlsOff) {
  Task t(json{{"Dialogue", true}, {"KeepControlsOff", true}}, false);
  t.g.zone(0)["talk"] = json::array({make_talk(1, "chat")});
  ASSERT_TRUE(t.load()) << t.w.error_text();
  t.enter();
  EXPECT_TRUE(t.gm().PlayerPosition->controlOff);
}

// The task hands its walkers over at the entry: it gives each a destination, holds them still and
// writes them into the zone's Models in the order of WalkModels. Closing the talk is what sets
// them off.
TEST(PerformTask, WalkersWithATalkWaitAndSetOffWhenItCloses) {
  Task t(json{{"Dialogue", true},
              {"WalkAfterTalk", true},
              {"WalkModels",
               json::array({{{"Model", "@son"}, {"Destination", "@goalSon"}},
                            {{"Model", "@daughter"}, {"Destination", "@goalDaughter"}}})}},
         false);
  t.make_walker("son");
  t.make_walker("daughter");
  t.add(thing("goalSon", true, {-5.0f, 0.0f, -3.0f}));
  t.add(thing("goalDaughter", true, {-8.0f, 0.0f, -3.0f}));
  t.g.zone(0)["talk"] = json::array({make_talk(1, "chat")});
  // The empty slots are there for the task to fill, one per walker. The lint test further down
  // reports a list that is too short.
  t.g.zone(0)["Models"] = json::array({nullptr, nullptr});
  ASSERT_TRUE(t.load()) << t.w.error_text();
  // Starts him moving first, so that a disabled agent after the entry shows the task stopped him.
  t.get<NavAgent>("son").set_enabled(true);  // walking somewhere before the task
  t.enter();

  LevelEnbalesDisables& zone = *t.gm().PlayerPosition;
  EXPECT_TRUE(zone.WalkAfterChat);
  ASSERT_EQ(zone.Models.size(), 2u);
  EXPECT_EQ(zone.Models[0].try_get(), &t.obj("son"));
  EXPECT_EQ(zone.Models[1].try_get(), &t.obj("daughter"));
  EXPECT_EQ(t.get<NavMeshTest>("son").Destination.try_get(), &t.obj("goalSon").transform());
  EXPECT_EQ(t.get<NavMeshTest>("daughter").Destination.try_get(),
            &t.obj("goalDaughter").transform());
  EXPECT_FALSE(t.get<NavAgent>("son").enabled()) << "he stands still while they talk";
  EXPECT_FALSE(t.get<NavMeshTest>("son").enabled());

  t.w.run_for(1.1);
  ASSERT_TRUE(t.w.runtime().service<Ui>().click(t.obj("offBtn")));
  // The walkers are released within two steps of the click that closes the talk.
  t.w.step(2);
  for (const char* m : {"son", "daughter"}) {
    EXPECT_TRUE(t.get<NavAgent>(m).enabled()) << m;
    EXPECT_TRUE(t.get<NavMeshTest>(m).enabled()) << m;
  }
}

// WalkAfterChat is raised and the walker gets his destination and is held, just as with a talk.
// Only the zone's slot stays empty, because filling it depends on Dialogue.
TEST(PerformTask, WalkersWithoutATalkAreHeldAndNotListedInTheZone) {
  Task t(json{{"WalkAfterTalk", true},
              {"WalkModels", json::array({{{"Model", "@son"}, {"Destination", "@goalSon"}}})}},
         false);
  t.make_walker("son");
  t.add(thing("goalSon", true, {-5.0f, 0.0f, -3.0f}));
  t.g.zone(0)["Models"] = json::array({nullptr});
  ASSERT_TRUE(t.load()) << t.w.error_text();
  t.enter();
  LevelEnbalesDisables& zone = *t.gm().PlayerPosition;
  EXPECT_TRUE(zone.WalkAfterChat);
  EXPECT_FALSE(zone.Models[0]);
  EXPECT_FALSE(t.get<NavMeshTest>("son").enabled());
  EXPECT_EQ(t.get<NavMeshTest>("son").Destination.try_get(), &t.obj("goalSon").transform());
}

// The stop comes at waitTime, 0.4 s, and the release two seconds after it, at 2.4 s. The checks at
// 0.3, 0.45, 2.35 and 2.5 s stand on either side of both.
TEST(PerformTask, CarStopHaltsTheCarAndReleasesItTwoSecondsLater) {
  // LateWaitTime passes long before the release, so the two seconds cannot be mistaken for the
  // late moment.
  Task t(json{{"OnCar", true}, {"waitTime", 0.4}, {"LateWaitTime", 0.1}}, false);
  t.g.object("car")["components"].push_back({{"type", "BoxCollider"}, {"size", {1.8, 1.2, 4}}});
  ASSERT_TRUE(t.load()) << t.w.error_text();
  RigidBody& car = t.get<RigidBody>("car");
  car.drag = 0.05f;
  // Shown before the stop so that its disappearance can be seen. It must still be hidden after the
  // release.
  t.get<Canvas>("vehicleCanvas").set_enabled(true);
  t.obj("car").set_tag("Player");  // the car while it is driven
  t.put("car", kInside + glm::vec3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(t.task().TempPlayer.try_get(), &t.obj("car"));
  t.w.run_for(0.3);
  EXPECT_FLOAT_EQ(car.drag, 0.05f);
  t.w.run_for(0.15);
  EXPECT_FLOAT_EQ(car.drag, 6.0f);
  EXPECT_FALSE(t.get<Canvas>("vehicleCanvas").enabled());
  t.w.run_for(1.9);
  EXPECT_FLOAT_EQ(car.drag, 6.0f);
  t.w.run_for(0.15);
  EXPECT_FLOAT_EQ(car.drag, 0.05f);
  EXPECT_FALSE(t.get<Canvas>("vehicleCanvas").enabled())
      << "the stop does not give the pedals back";
}

TEST(PerformTask, AMissingMinimapMarkerIsLoggedAndTheTaskStillSwitchesItsLists) {
  Task t(json::object(), false);
  // The index counts the components of the finished object, where one stands ahead of the marker.
  // Changing the order of components in the volume changes what is erased here.
  t.g.object("task")["components"].erase(1);  // the MinimapMarker
  ASSERT_TRUE(t.load()) << t.w.error_text();
  t.enter();
  EXPECT_TRUE(t.w.log().contains("fault in PerformTask"));
  t.w.run_for(1.1);
  EXPECT_TRUE(t.acted()) << "the routine and the late calls were started before the fault";
  EXPECT_TRUE(t.late_done());
}

// Two walkers with one slot must be reported and with two slots must not, so the rule is checked
// in both directions.
TEST(PerformTaskLint, AZoneTalkWithWalkersNeedsAModelsSlotPerWalker) {
  for (int slots : {1, 2}) {
    Task t(json::object(), false);
    json& task = t.g.component("task", "PerformTask");
    task["Dialogue"] = true;
    task["WalkAfterTalk"] = true;
    task["WalkModels"] = json::array({{{"Model", "@son"}, {"Destination", "@marker"}},
                                      {{"Model", "@daughter"}, {"Destination", "@marker"}}});
    // Lint works on the data without running the scene, so the task is placed under the zone whose
    // talk and Models list it is to be checked against.
    t.g.object("task")["parent"] = "@zone0";
    t.g.zone(0)["talk"] = json::array({make_talk(1)});
    t.g.zone(0)["Models"] = slots == 1 ? json::array({nullptr}) : json::array({nullptr, nullptr});
    t.w.set_assets(testing::GameplayScene::assets());
    const auto problems = t.w.lint(t.g.data().dump());
    std::string text;
    for (const auto& p : problems) text += p.str() + "\n";
    // Matches the wording of the problem text, so rewording the message in the lint rule means
    // changing it here too.
    const bool reported = text.find("Models slots") != std::string::npos;
    EXPECT_EQ(reported, slots == 1) << text;
  }
}

// The same data loads and runs in the test for a missing marker, with a fault in the log. Lint has
// to name the missing component beforehand.
TEST(PerformTaskLint, ATaskWithoutAMinimapMarkerIsReported) {
  Task t(json::object(), false);
  t.g.object("task")["components"].erase(1);
  t.w.set_assets(testing::GameplayScene::assets());
  std::string text;
  for (const auto& p : t.w.lint(t.g.data().dump())) text += p.str() + "\n";
  EXPECT_NE(text.find("MinimapMarker"), std::string::npos) << text;
}

}  // namespace
}  // namespace hollyfen
