/*
 * Checks that timed events in a JSON script reach the Input service in the right frames, and that
 * scripted clicks reach a callback. Each test makes a World, builds a ScriptedInput on its
 * runtime, steps the world, then reads Input, the log or a record of the clicks. Stepping the
 * world is what advances the script, and only while the ScriptedInput object lives, so tests keep
 * it in a named variable. Expected frames come from 60 steps per second: an event at t seconds
 * shows in frame t * 60.
 */
#include "platform/input/scripted_input.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

InputScript script(const char* text) {
  std::vector<LoadError> errors;
  auto s = InputScript::parse_text(text, errors);
  // A parse failure marks the test as failed but does not stop it, so the return below falls back
  // to an empty script instead of dereferencing an empty result.
  EXPECT_TRUE(s) << (errors.empty() ? "" : errors[0].str());
  return s ? *s : InputScript{};
}

// Steps one frame at a time and notes the frames (1-based, counted from the script's start) in
// which `pred` holds.
template <class Pred>
std::vector<int> frames_where(World& w, int frames, Pred pred) {
  std::vector<int> out;
  for (int f = 1; f <= frames; ++f) {
    w.step();
    // The predicate is read after the step, so frame f stands for the state that the f-th step
    // left behind.
    if (pred()) out.push_back(f);
  }
  return out;
}

// The parameter is the game's time scale. A clock on game time would stand still at 0 and run
// three times too fast at 3, so equal frame numbers at each scale show that the script's clock
// ignores it.
class ScriptTiming : public ::testing::TestWithParam<float> {};

TEST_P(ScriptTiming, EventsRunInTheFirstFrameThatReachesTheirTimeWhateverTheTimeScale) {
  World w;
  w.time().set_scale(GetParam());
  Input& input = w.runtime().service<Input>();
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0.5, "axis": "Vertical", "value": 1 },
      { "t": 1.0, "button": "Jump", "action": "press" },
      { "t": 1.1, "button": "Jump", "action": "release" },
      { "t": 2, "key": "escape", "action": "tap" } ] })"));
  std::vector<int> vertical, jump_down, jump_held, jump_up, esc_held, esc_down, esc_up;
  for (int f = 1; f <= 130; ++f) {
    w.step();
    if (input.get_axis("Vertical") == 1.0f) vertical.push_back(f);
    if (input.get_button_down("Jump")) jump_down.push_back(f);
    if (input.get_button("Jump")) jump_held.push_back(f);
    if (input.get_button_up("Jump")) jump_up.push_back(f);
    if (input.get_key(Key::escape)) esc_held.push_back(f);
    if (input.get_key_down(Key::escape)) esc_down.push_back(f);
    if (input.get_key_up(Key::escape)) esc_up.push_back(f);
  }
  // This has to stop the test when the list is empty, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(vertical.empty());
  EXPECT_EQ(vertical.front(), 30) << "0.5 s at 60 fps";
  // Frames 30 to 130 inclusive are 101 frames, so the axis was not reset between steps.
  EXPECT_EQ(vertical.size(), 101u) << "the stick stays where the script put it";
  EXPECT_EQ(jump_down, std::vector<int>{60});
  EXPECT_EQ(jump_held.front(), 60);
  // The release at 1.1 s falls in frame 66. In that frame the button is reported as up and no
  // longer as held, which leaves 65 as the last held frame.
  EXPECT_EQ(jump_held.back(), 65);
  EXPECT_EQ(jump_up, std::vector<int>{66});
  // A tap is held for one frame, then released.
  EXPECT_EQ(esc_held, std::vector<int>{120});
  EXPECT_EQ(esc_down, std::vector<int>{120});
  EXPECT_EQ(esc_up, std::vector<int>{121});
  EXPECT_TRUE(play.finished());
  // The tap counts as one event although it causes both a press and a release, so the four entries
  // give 4.
  EXPECT_EQ(play.events_run(), 4u);
}

INSTANTIATE_TEST_SUITE_P(ScriptAtScale, ScriptTiming, ::testing::Values(1.0f, 0.0f, 3.0f));

TEST(ScriptedInput, TheClockStartsWhenTheScriptIsMade) {
  World w;
  // After 45 frames a clock counted from the world's start would stand at 0.75 s, and both events
  // would be due in the script's first step.
  w.step(45);
  Input& input = w.runtime().service<Input>();
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0, "axis": "Horizontal", "value": -0.5 },
      { "t": 0.25, "axis": "Horizontal", "value": 0.5 } ] })"));
  // 0.25 s * 60 is frame 15, so the first value is seen in frames 1 to 14 and the second from
  // frame 15 on.
  EXPECT_EQ(frames_where(w, 20, [&] { return input.get_axis("Horizontal") == -0.5f; }),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(input.get_axis("Horizontal"), 0.5f);
}

TEST(ScriptedInput, DueEventsRunInFileOrderEvenWhenTimesAreNotSorted) {
  World w;
  Input& input = w.runtime().service<Input>();
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0.5, "axis": "Vertical", "value": 0.9 },
      { "t": 0.2, "axis": "Vertical", "value": 0.3 },
      { "t": 0.2, "axis": "Vertical", "value": -0.3 } ] })"));
  // Twelve frames make 0.2 s, when the last two events fall due together and the one written last
  // sets the axis. The 0.5 s event stands first in the file but must not hold them back.
  w.step(12);
  EXPECT_EQ(input.get_axis("Vertical"), -0.3f) << "the later of two events at 0.2 s wins";
  w.step(18);
  EXPECT_EQ(input.get_axis("Vertical"), 0.9f);
}

TEST(ScriptedInput, LookMovementLastsOneFrame) {
  World w;
  Input& input = w.runtime().service<Input>();
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0.1, "axis": "Mouse X", "value": 30 } ] })"));
  // Look movement belongs to a single frame, unlike the stick axes, which hold their value. If it
  // stayed, the list would run from 6 to 20.
  EXPECT_EQ(frames_where(w, 20, [&] { return input.get_axis("Mouse X") == 30.0f; }),
            std::vector<int>{6});
}

// A scene with an OK button (by id) and a panel under a root (by path).
constexpr const char* kClickScene = R"({ "objects": [
    { "id": "okButton", "name": "OK" },
    { "id": "root", "name": "Root", "children": [ { "id": "child", "name": "Child" } ] } ] })";

TEST(ScriptedInput, ClicksGoThroughTheClickerByIdOrPath) {
  World w;
  ASSERT_TRUE(w.load(kClickScene)) << w.error_text();
  std::vector<std::string> clicked;
  ScriptedInput play(
      w.runtime(), script(R"({ "events": [
      { "t": 0.1, "click": "okButton" },
      { "t": 0.2, "click": "/Root/Child" } ] })"),
      [&](SceneObject& o) {
        // The frame is noted inside the callback, so the text shows when the click ran and not
        // when the test looked.
        clicked.push_back(o.name() + " at frame " + std::to_string(w.time().frame_count()));
        return true;
      });
  w.step(20);
  EXPECT_EQ(clicked, (std::vector<std::string>{"OK at frame 6", "Child at frame 12"}));
  EXPECT_FALSE(w.log().contains("input script"));
}

TEST(ScriptedInput, AnUnknownTargetIsLoggedWithItsIndexAndTheRestGoesOn) {
  World w;
  ASSERT_TRUE(w.load(kClickScene)) << w.error_text();
  std::vector<std::string> clicked;
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0, "click": "cancelButton" },
      { "t": 0, "click": "/Root/Nobody" },
      { "t": 0.1, "click": "okButton" } ] })"),
                     [&](SceneObject& o) {
                       clicked.push_back(o.name());
                       return true;
                     });
  w.step(10);
  EXPECT_TRUE(w.log().contains(
      "input script: event 0 (t = 0): no object \"cancelButton\" to click; skipped"))
      << ::testing::PrintToString(w.log().texts());
  EXPECT_TRUE(w.log().contains("event 1 (t = 0): no object \"/Root/Nobody\""));
  EXPECT_EQ(clicked, std::vector<std::string>{"OK"});
  // Skipped events count as done, so a script with bad targets still comes to its end.
  EXPECT_TRUE(play.finished());
}

TEST(ScriptedInput, AClickThatPressesNothingOrFaultsIsLoggedAndTheScriptGoesOn) {
  World w;
  ASSERT_TRUE(w.load(kClickScene)) << w.error_text();
  int calls = 0;
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0, "click": "okButton" },
      { "t": 0, "click": "child" },
      { "t": 0.1, "key": "l", "action": "press" } ] })"),
                     [&](SceneObject& o) -> bool {
                       ++calls;
                       // The fault thrown here must be caught and logged by the script player. If
                       // it escaped, it would end the step and the key event at 0.1 s would not
                       // run.
                       if (o.name() == "Child") throw Fault("listener broke");
                       return false;
                     });
  w.step(10);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(w.log().contains("the click on /OK pressed nothing"))
      << ::testing::PrintToString(w.log().texts());
  EXPECT_TRUE(w.log().contains("fault in input script click: listener broke"));
  EXPECT_TRUE(w.runtime().service<Input>().get_key(Key::l));
}

TEST(ScriptedInput, AClickWithoutAClickerIsLoggedUntilOneIsSet) {
  World w;
  ASSERT_TRUE(w.load(kClickScene)) << w.error_text();
  ScriptedInput play(w.runtime(), script(R"({ "events": [
      { "t": 0, "click": "okButton" }, { "t": 0.5, "click": "okButton" } ] })"));
  w.step();
  EXPECT_TRUE(w.log().contains("event 0 (t = 0): nothing can click here; skipped"));
  int calls = 0;
  // The click skipped at t = 0 is not tried again, so only the one at 0.5 s, in frame 30, reaches
  // this clicker and the count ends at 1.
  play.set_clicker([&](SceneObject&) { return ++calls > 0; });
  w.step(30);
  EXPECT_EQ(calls, 1);
}

// The panel stops game time; its OK button starts it again.
class ScriptTestPausePanel : public Behaviour {
 public:
  void start() override { time().set_scale(0.0f); }
  void Ok() {
    time().set_scale(1.0f);
    object().set_active(false);
  }
};
HOLLYFEN_COMPONENT(ScriptTestPausePanel);
HOLLYFEN_OPERATIONS(ScriptTestPausePanel, Ok);

TEST(ScriptedInput, AScriptedClickThroughTheInterfaceDismissesAPanelThatStoppedTime) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "panel", "name": "Panel", "components": [ { "type": "ScriptTestPausePanel" } ], "children": [
        { "id": "okButton", "name": "OK", "components": [
          { "type": "RectLayout", "sizeDelta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "onClick": [ { "call": "@panel.Ok" } ] } ] } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  // The result of Ui::click is passed back, so the script learns whether the click pressed
  // anything.
  ScriptedInput play(w.runtime(), script(R"({ "events": [ { "t": 1, "click": "okButton" } ] })"),
                     [&ui](SceneObject& o) { return ui.click(o); });
  // The panel has stopped game time, yet the click must still come at 1 s, which is frame 60.
  // Frame 59 is therefore the last with the panel open.
  w.step(59);
  EXPECT_EQ(w.time().time_scale(), 0.0f);
  EXPECT_TRUE(w.by_id("panel")->active_self());
  w.step();
  EXPECT_EQ(w.time().time_scale(), 1.0f);
  EXPECT_FALSE(w.by_id("panel")->active_self());
}

TEST(ScriptedInput, DestroyingTheScriptStopsIt) {
  World w;
  Input& input = w.runtime().service<Input>();
  auto play = std::make_unique<ScriptedInput>(
      w.runtime(),
      script(R"({ "events": [ { "t": 0.5, "button": "Sprint", "action": "press" } ] })"));
  w.step(10);
  // The script goes at frame 10, before its event is due at frame 30. The 40 steps that follow
  // pass that time, so a script still running would press Sprint.
  play.reset();
  w.step(40);
  EXPECT_FALSE(input.get_button("Sprint"));
}

}  // namespace
}  // namespace hollyfen
