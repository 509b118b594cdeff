/*
 * Checks when a button or toggle accepts a click and what then runs. Scenes are loaded from JSON
 * whose bound calls reach a probe component, and the probe and the listeners added in code append
 * to one shared list, so a test can compare the exact order of calls. A table changes one value of
 * a base scene per case and expects click, pointer hit test and list of pressables to agree. The
 * remaining tests cover the order of calls, listeners whose owner is gone, faults, the current
 * selection, destruction and toggles.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using ::testing::ElementsAre;
using testing::World;

// Outlives each World, so a test that reads it clears it first, after loading the scene; entries
// from an earlier test would otherwise spoil the comparison.
std::vector<std::string> g_calls;

// A scene component whose operations buttons and toggles bind to.
class UiClickProbe : public Behaviour {
 public:
  int Marker = 0;

  // Records the object's name along with the argument, so an entry shows which object was reached
  // and with what value.
  void Hit(int n) { g_calls.push_back(object().name() + ".Hit(" + std::to_string(n) + ")"); }
  // Stands for a bound call that fails halfway through a list.
  void Boom() { throw Fault("boom from a bound call"); }
  // Bound without an argument in the toggle's scene, so the number recorded is the new state
  // passed in by the toggle: 1 for on, 0 for off.
  void Switch(int on) { g_calls.push_back("Switch(" + std::to_string(on) + ")"); }
  // Reads the selection while a click is still running its calls, which shows that the Ui sets it
  // before the first of them. The handle gives null when nothing is selected.
  void WhoPressed() {
    const SceneObject* s = scene().runtime().service<Ui>().current_selection().try_get();
    g_calls.push_back("selected " + (s ? s->name() : std::string("nothing")));
  }
};
HOLLYFEN_COMPONENT(UiClickProbe, Marker);
// Scene data calls these by name, as "@probe.Hit" or with the type in between,
// "@probe.UiClickProbe.Hit".
HOLLYFEN_OPERATIONS(UiClickProbe, Hit, Boom, Switch, WhoPressed);

// A canvas, a panel with a group, and a button "Play" that hides "Target" when pressed.
nlohmann::json base_scene() {
  // The cases address parts of this tree by index, so the order matters: objects/0 is the canvas,
  // its children/0 the panel, and the button component is components/2 of the panel's child.
  // Inserting anything before these would make the cases change something else.
  return nlohmann::json::parse(R"({ "objects": [
    { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "panel", "name": "Panel", "components": [ { "type": "CanvasGroup" } ], "children": [
        { "id": "btn", "name": "Play", "components": [
          { "type": "RectLayout", "sizeDelta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "onClick": [ { "call": "@target.SetActive", "arg": 0 } ] } ] } ] } ] },
    { "id": "target", "name": "Target" } ] })");
}

// One change to the base scene and its outcome.
struct ClickCase {
  const char* name;
  // A JSON pointer. Its last key may be absent from the base scene, as "enabled" and "alpha" are;
  // the assignment then adds it.
  const char* pointer;  // what the case changes in the base scene
  nlohmann::json value;
  bool pressed;
  // Must match the end of the log line exactly; it is left empty for cases that are pressed.
  const char* reason;  // the debug line when it is not pressed
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class UiClickConditions : public ::testing::TestWithParam<ClickCase> {};

// Each case is judged from several sides: the return value, the effect of the bound call, the
// selection, pressable(), the log, and the two other ways to find a button.
TEST_P(UiClickConditions, PressesOnlyVisibleAndPressableButtons) {
  const ClickCase& c = GetParam();
  nlohmann::json scene = base_scene();
  // Patched before loading, so the change takes the same path as a value written in a scene.
  scene[nlohmann::json::json_pointer(c.pointer)] = c.value;
  World w;
  ASSERT_TRUE(w.load(scene.dump())) << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  SceneObject& btn = *w.by_id("btn");

  EXPECT_EQ(ui.click(btn), c.pressed);
  // The bound call hides the target, so the target is still active exactly when the click was
  // refused.
  EXPECT_EQ(w.by_id("target")->active_self(), !c.pressed) << "the bound call ran iff pressed";
  EXPECT_EQ(ui.current_selection().try_get(), c.pressed ? &btn : nullptr);
  EXPECT_EQ(w.component<Button>("btn")->pressable(), c.pressed);
  if (!c.pressed) {
    EXPECT_TRUE(
        w.log().contains(std::string("ui: click on ") + btn.path() + " ignored: " + c.reason))
        << ::testing::PrintToString(w.log().texts());
  }

  // The pointer and the bot's list follow the same rules as click.
  const Rect r = w.component<RectLayout>("btn")->rect();
  // The point lies inside the button's rect, so a null result comes from the rules and not from a
  // miss.
  EXPECT_EQ(ui.hit_test(r.center()), c.pressed ? &btn : nullptr);
  const auto listed = ui.visible_pressables();
  // The base scene holds a single button, so the list has one entry or none.
  EXPECT_EQ(listed.size(), c.pressed ? 1u : 0u);
}

// The first case rewrites the canvas's name with the same value and so tests the base scene
// unchanged. An alpha of 0.01 still lets clicks through while 0 refuses them, and a group that is
// switched off has no say even with alpha 0 and interactable false. The braced values of
// string-led pairs become JSON objects that replace a whole component.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiClickConditions,
    ::testing::Values(
        ClickCase{"pressable", "/objects/0/name", "Canvas", true, ""},
        ClickCase{"faint_group_still_pressable", "/objects/0/children/0/components/0/alpha", 0.01,
                  true, ""},
        ClickCase{
            "switched_off_group_has_no_effect",
            "/objects/0/children/0/components/0",
            {{"type", "CanvasGroup"}, {"enabled", false}, {"interactable", false}, {"alpha", 0}},
            true,
            ""},
        ClickCase{"hidden_button", "/objects/0/children/0/children/0/active", false, false,
                  "its object is not active in the hierarchy"},
        ClickCase{"inactive_parent", "/objects/0/children/0/active", false, false,
                  "its object is not active in the hierarchy"},
        ClickCase{"button_switched_off", "/objects/0/children/0/children/0/components/2/enabled",
                  false, false, "its control is switched off"},
        ClickCase{"not_interactable", "/objects/0/children/0/children/0/components/2/interactable",
                  false, false, "it is not interactable"},
        ClickCase{"group_not_interactable", "/objects/0/children/0/components/0/interactable",
                  false, false, "a canvas group above it is not interactable"},
        ClickCase{"group_fully_transparent", "/objects/0/children/0/components/0/alpha", 0, false,
                  "a canvas group above it is fully transparent"},
        ClickCase{"canvas_switched_off", "/objects/0/components/0/enabled", false, false,
                  "its canvas is switched off"},
        ClickCase{"not_on_a_canvas",
                  "/objects/0/components/0",
                  {{"type", "RectLayout"}},
                  false,
                  "it is not on a canvas"}),
    [](const auto& info) { return std::string(info.param.name); });

// The calls from the scene run first, in the order they are written, followed by the listeners in
// the order they were added. Both spellings of the Hit call reach the same operation.
TEST(UiClick, RunsBoundCallsInOrderThenRunTimeListeners) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "probe", "name": "P", "components": [ { "type": "UiClickProbe" } ] },
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "btn", "name": "Go", "components": [ { "type": "Button", "onClick": [
        { "call": "@probe.Hit", "arg": 1 }, { "call": "@probe.UiClickProbe.Hit", "arg": 2 },
        { "call": "@probe.WhoPressed" } ] } ] } ] } ] })"))
      << w.error_text();
  g_calls.clear();
  auto& button = *w.component<Button>("btn");
  // Passing a component ties the listener to that component's life; the second listener has no
  // owner.
  button.onClick.add_listener(*w.component<UiClickProbe>("probe"),
                              [] { g_calls.push_back("first"); });
  button.onClick.add_listener([] { g_calls.push_back("second"); });

  EXPECT_TRUE(button.click());
  EXPECT_THAT(g_calls, ElementsAre("P.Hit(1)", "P.Hit(2)", "selected Go", "first", "second"));
  EXPECT_TRUE(button.click());
  // Five entries per click, twice.
  EXPECT_EQ(g_calls.size(), 10u) << "listeners stay after a click";
}

// A listener tied to a component has to end with it, since its code may refer to that component.
TEST(UiClick, ListenerOfDestroyedComponentNeverRuns) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "owner", "name": "Owner", "components": [ { "type": "UiClickProbe" } ] },
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "btn", "components": [ { "type": "Button" } ] } ] } ] })"))
      << w.error_text();
  g_calls.clear();
  auto& button = *w.component<Button>("btn");
  button.onClick.add_listener(*w.component<UiClickProbe>("owner"),
                              [] { g_calls.push_back("gone"); });
  button.onClick.add_listener([] { g_calls.push_back("kept"); });
  w.scene().destroy(*w.by_id("owner"));
  // Destruction takes effect at the end of the frame, so a step is needed before the owner is
  // really gone.
  w.step();
  ASSERT_EQ(w.by_id("owner"), nullptr);

  EXPECT_TRUE(w.runtime().service<Ui>().click(*w.by_id("btn")));
  EXPECT_THAT(g_calls, ElementsAre("kept"));
  EXPECT_FALSE(w.log().contains("fault")) << "a dead listener is skipped, not a fault";
}

// Four bound calls and two listeners, of which three fail: Boom, the call on the destroyed object,
// and the first listener. Each failure is caught by itself, so the calls after it still run.
TEST(UiClick, FaultingCallsAreLoggedOnceAndTheOthersStillRun) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "probe", "name": "P", "components": [ { "type": "UiClickProbe" } ] },
    { "id": "gone", "name": "Gone" },
    { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "btn", "name": "Go", "components": [ { "type": "Button", "onClick": [
        { "call": "@probe.Hit", "arg": 1 }, { "call": "@probe.Boom" },
        { "call": "@gone.SetActive", "arg": 1 }, { "call": "@probe.Hit", "arg": 2 } ] } ] } ] } ] })"))
      << w.error_text();
  // Destroyed after loading, so the call was bound to a real object that is missing by the time of
  // the click.
  w.scene().destroy(*w.by_id("gone"));
  w.step();
  g_calls.clear();
  auto& button = *w.component<Button>("btn");
  button.onClick.add_listener([] { throw Fault("listener fault"); });
  button.onClick.add_listener([] { g_calls.push_back("after"); });

  // The click still counts as a press although some of its calls fail.
  EXPECT_TRUE(w.runtime().service<Ui>().click(*w.by_id("btn")));
  EXPECT_THAT(g_calls, ElementsAre("P.Hit(1)", "P.Hit(2)", "after"));
  EXPECT_EQ(w.log().count("boom from a bound call"), 1u);
  // The message names the type, the operation and the object's path, which is enough to find the
  // binding in a scene.
  EXPECT_TRUE(w.log().contains("fault in UiClickProbe.Boom at /P"));
  EXPECT_EQ(w.log().count("listener fault"), 1u);
  EXPECT_EQ(w.log().count("the bound object is gone"), 1u);
  EXPECT_EQ(w.log().count("fault in"), 3u);
}

// Walks the selection through its changes: none, set by a click, kept through refusals, moved to
// another button and cleared by destruction.
TEST(UiClick, CurrentSelectionIsTheLastButtonPressed) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "a", "name": "A", "components": [ { "type": "Button" } ] },
      { "id": "b", "name": "B", "components": [ { "type": "Button", "interactable": false } ] },
      { "id": "plain", "name": "Plain", "components": [ { "type": "Image" } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  EXPECT_FALSE(ui.current_selection());

  ASSERT_TRUE(ui.click(*w.by_id("a")));
  EXPECT_EQ(ui.current_selection().try_get(), w.by_id("a"));
  EXPECT_FALSE(ui.click(*w.by_id("b")));
  // An object with an image alone is refused with a reason of its own, unlike b, which has a
  // button that is not interactable.
  EXPECT_FALSE(ui.click(*w.by_id("plain")));
  EXPECT_TRUE(w.log().contains("it has no button or toggle"));
  EXPECT_EQ(ui.current_selection().try_get(), w.by_id("a")) << "refused clicks keep the selection";

  // Nothing but this flag stood in the way, so the same click now succeeds.
  w.component<Button>("b")->interactable = true;
  ASSERT_TRUE(ui.click(*w.by_id("b")));
  EXPECT_EQ(ui.current_selection().try_get(), w.by_id("b"));

  w.scene().destroy(*w.by_id("b"));
  w.step();
  EXPECT_FALSE(ui.current_selection()) << "a destroyed selection reads as none";
}

// Between destroy() and the end of the frame the object still exists, so the reference stays
// usable, but it must already refuse clicks.
TEST(UiClick, ButtonDestroyedThisFrameCannotBePressed) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "a", "components": [ { "type": "Button" } ] } ] } ] })"))
      << w.error_text();
  int runs = 0;
  w.component<Button>("a")->onClick.add_listener([&] { ++runs; });
  SceneObject& a = *w.by_id("a");
  w.scene().destroy(a);  // deferred to the end of the frame
  // No frame is stepped before this click; that gap is what is being tested.
  EXPECT_FALSE(w.runtime().service<Ui>().click(a));
  EXPECT_EQ(runs, 0);
}

// Starts switched on, so the first click reports 0 and the second, sent through the Ui, reports 1.
// Clicking the toggle directly sets the selection as well.
TEST(ToggleClick, FlipsAndReportsTheNewStateToBoundCalls) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "probe", "name": "P", "components": [ { "type": "UiClickProbe" } ] },
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "t", "name": "Sound", "components": [ { "type": "Toggle", "isOn": true, "onValueChanged": [
        { "call": "@probe.Switch" }, { "call": "@probe.Hit", "arg": 9 } ] } ] } ] } ] })"))
      << w.error_text();
  g_calls.clear();
  Ui& ui = w.runtime().service<Ui>();
  Toggle& t = *w.component<Toggle>("t");

  ASSERT_TRUE(t.click());
  EXPECT_FALSE(t.isOn);
  EXPECT_EQ(ui.current_selection().try_get(), w.by_id("t"));
  ASSERT_TRUE(ui.click(*w.by_id("t")));
  EXPECT_TRUE(t.isOn);
  EXPECT_THAT(g_calls, ElementsAre("Switch(0)", "P.Hit(9)", "Switch(1)", "P.Hit(9)"))
      << "the new state goes to calls without an argument; a bound argument wins";

  g_calls.clear();
  // The toggle is already on, so this changes nothing and runs nothing.
  t.set_is_on(true);
  t.set_is_on_without_notify(false);
  EXPECT_TRUE(g_calls.empty()) << "no change, or no notification asked: nothing runs";
  // Counts as a change because the quiet call before it left the toggle off; without that step
  // nothing would run here.
  t.set_is_on(true);
  EXPECT_THAT(g_calls, ElementsAre("Switch(1)", "P.Hit(9)")) << "setting it from code notifies";

  g_calls.clear();
  // A refused click must leave both the state and the calls alone.
  t.interactable = false;
  EXPECT_FALSE(t.click());
  EXPECT_TRUE(t.isOn);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace hollyfen
