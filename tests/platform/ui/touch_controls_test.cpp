// The on-screen joystick and look pad: pointer sequences through the Ui service, read back as
// the input rig's axes in the next frame.
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/look_pad.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A stick of radius 150 centred at (300, 300) with its knob; a look pad over the right half;
// a jump button drawn over the pad at (1500..1700, 200..400).
constexpr const char* kTouchControlsScene = R"({ "objects": [
  { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "stick", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [300, 300], "sizeDelta": [300, 300] },
        { "type": "Image", "color": [1, 1, 1, 0.5] },
        { "type": "Joystick", "knob": "@knob" } ], "children": [
      { "id": "knob", "components": [ { "type": "RectLayout", "sizeDelta": [120, 120] },
                                      { "type": "Image" } ] } ] },
    { "id": "look", "components": [
        { "type": "RectLayout", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0] },
        { "type": "LookPad", "sensitivity": 0.1 } ] },
    { "id": "jump", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [1600, 300], "sizeDelta": [200, 200] },
        { "type": "Image" },
        { "type": "Button" } ] } ] } ] })";

// One pointer event. Positions are on the 1920 x 1080 pointer grid with y upwards, whatever
// resolution the canvas has.
struct Step {
  // The enum is unscoped inside the struct, so the cases can write S::down through the alias
  // further down.
  enum Op { down, move, up } op;
  // Tells fingers apart; 0 is the mouse's pointer.
  int pointer;
  glm::vec2 at;
};

struct AxisCase {
  const char* name;
  std::vector<Step> steps;
  // The stick axes run from -1 to 1, while the mouse axes are pixels moved times the pad's
  // sensitivity and have no such limit in these cases.
  float horizontal, vertical, mouse_x, mouse_y;  // read in the frame after the steps
};

// Names the case in googletest's messages in place of a dump of its bytes.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

// Shared by the table and the TEST_F tests below, which ignore the parameter. googletest
// constructs a new fixture for each test, so each starts with a freshly loaded scene and no
// pointer down.
class TouchControls : public ::testing::TestWithParam<AxisCase> {
 protected:
  // A fatal failure here makes googletest skip the test body, so the bodies may use the scene's
  // objects without checking for null.
  void SetUp() override { ASSERT_TRUE(w.load(kTouchControlsScene)) << w.error_text(); }

  // Sends all steps within a single frame and then steps once, because the axes show the result in
  // the next sample. Several moves of one pointer therefore add up in the look pad's reading.
  void run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      switch (s.op) {
        case Step::down: ui().pointer_down(s.at, s.pointer); break;
        case Step::move: ui().pointer_move(s.at, s.pointer); break;
        case Step::up: ui().pointer_up(s.at, s.pointer); break;
      }
    }
    w.step();
  }
  Ui& ui() { return w.runtime().service<Ui>(); }
  Input& input() { return w.runtime().service<Input>(); }
  // In canvas pixels, which here match the pointer grid one to one, so it can be compared with
  // pointer positions directly.
  glm::vec2 knob_centre() { return w.component<RectLayout>("knob")->rect().center(); }

  World w;
};

// The stick's resting point. The deflection is measured from here and not from where the press
// landed: a press at (375, 300) already gives 75 / 150 = 0.5.
constexpr glm::vec2 kCentre{300, 300};

// Checks all four axes in every case, so a stick case also shows that the look axes stay still and
// the other way round.
TEST_P(TouchControls, PointerSequenceGivesTheseAxes) {
  const AxisCase& c = GetParam();
  run(c.steps);
  EXPECT_NEAR(input().get_axis("Horizontal"), c.horizontal, 1e-4f);
  EXPECT_NEAR(input().get_axis("Vertical"), c.vertical, 1e-4f);
  EXPECT_NEAR(input().get_axis("Mouse X"), c.mouse_x, 1e-4f);
  EXPECT_NEAR(input().get_axis("Mouse Y"), c.mouse_y, 1e-4f);
}

using S = Step;
// On the stick, (240, 270) is -60 / 150 = -0.4 and -30 / 150 = -0.2; a diagonal pull is cut to
// length 1, so each axis gets the square root of 0.5. On the pad, moves of 30 and 20 sum to 50 x
// 0.1 = 5, and the press itself adds nothing. The pad keeps its pointer over the button: (400,
// -300) x 0.1 gives 40 and -30. In the last case a second down of pointer 1 releases the stick
// before it presses the pad.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchControls,
    ::testing::Values(
        AxisCase{"DownInTheCentreIsCentred", {{S::down, 0, kCentre}}, 0, 0, 0, 0},
        AxisCase{
            "HalfTheRadiusRight", {{S::down, 0, kCentre}, {S::move, 0, {375, 300}}}, 0.5f, 0, 0, 0},
        AxisCase{"UpIsPositive", {{S::down, 0, kCentre}, {S::move, 0, {300, 375}}}, 0, 0.5f, 0, 0},
        AxisCase{
            "LeftAndDown", {{S::down, 0, kCentre}, {S::move, 0, {240, 270}}}, -0.4f, -0.2f, 0, 0},
        AxisCase{"BeyondTheRadiusClampsToOne",
                 {{S::down, 0, kCentre}, {S::move, 0, {900, 300}}},
                 1,
                 0,
                 0,
                 0},
        AxisCase{"DiagonalBeyondTheRadiusStaysOnTheRim",
                 {{S::down, 0, kCentre}, {S::move, 0, {600, 600}}},
                 std::sqrt(0.5f),
                 std::sqrt(0.5f),
                 0,
                 0},
        AxisCase{"PressingOffCentreDeflectsAtOnce", {{S::down, 0, {375, 300}}}, 0.5f, 0, 0, 0},
        AxisCase{"ReleaseCentres",
                 {{S::down, 0, kCentre}, {S::move, 0, {375, 300}}, {S::up, 0, {375, 300}}},
                 0,
                 0,
                 0,
                 0},
        AxisCase{"TheStickKeepsItsPointerOutsideItsArea",
                 {{S::down, 0, kCentre}, {S::move, 0, {1300, 300}}},
                 1,
                 0,
                 0,
                 0},
        AxisCase{"LookPadDragFeedsMouseAxes",
                 {{S::down, 1, {1200, 600}}, {S::move, 1, {1230, 590}}, {S::move, 1, {1250, 580}}},
                 0,
                 0,
                 5.0f,
                 -2.0f},
        AxisCase{"LookPadPressWithoutMovingReadsZero", {{S::down, 1, {1200, 600}}}, 0, 0, 0, 0},
        AxisCase{"TwoPointersAtOnce",
                 {{S::down, 1, kCentre},
                  {S::down, 2, {1200, 600}},
                  {S::move, 1, {375, 300}},
                  {S::move, 2, {1210, 600}}},
                 0.5f,
                 0,
                 1.0f,
                 0},
        AxisCase{"AnotherPointersMoveDoesNotMoveTheStick",
                 {{S::down, 1, kCentre}, {S::move, 2, {375, 300}}},
                 0,
                 0,
                 0,
                 0},
        AxisCase{"ASecondFingerOnAHeldStickIsIgnored",
                 {{S::down, 1, kCentre}, {S::down, 2, {375, 300}}, {S::move, 2, {450, 300}}},
                 0,
                 0,
                 0,
                 0},
        AxisCase{"LiftingTheSecondFingerKeepsTheFirstsStick",
                 {{S::down, 1, kCentre},
                  {S::move, 1, {375, 300}},
                  {S::down, 2, {340, 300}},
                  {S::up, 2, {340, 300}}},
                 0.5f,
                 0,
                 0,
                 0},
        AxisCase{"ThePadKeepsItsPointerOverTheButton",
                 {{S::down, 1, {1200, 600}}, {S::move, 1, {1600, 300}}},
                 0,
                 0,
                 40.0f,
                 -30.0f},
        AxisCase{"AButtonOverThePadTakesThePress",
                 {{S::down, 1, {1600, 300}}, {S::move, 1, {1650, 300}}},
                 0,
                 0,
                 0,
                 0},
        AxisCase{"ADownWithoutAnUpLetsGoFirst",
                 {{S::down, 1, {375, 300}}, {S::down, 1, {1200, 600}}},
                 0,
                 0,
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag of 20 pixels reads 20 x 0.1 = 2 for a single frame. The pointer stays down without
// moving, so the next frame must read zero again instead of repeating the last movement.
TEST_F(TouchControls, LookAxesAreMovementOfOneFrame) {
  run({{S::down, 1, {1200, 600}}, {S::move, 1, {1220, 600}}});
  EXPECT_FLOAT_EQ(input().get_axis("Mouse X"), 2.0f);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Mouse X"), 0.0f) << "held still: no movement";
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.0f);
}

// The button and the pad overlap, and the press decides who owns the pointer until it is lifted;
// what lies under the pointer later does not matter.
TEST_F(TouchControls, ButtonOverTheLookPadClicksAndThePadStaysStill) {
  int clicks = 0;
  w.component<Button>("jump")->onClick.add_listener([&] { ++clicks; });
  ASSERT_TRUE(ui().pointer_down({1600, 300}, 1));
  // The holder is kept per pointer id, so a press by pointer 1 leaves pointer 0 empty.
  EXPECT_EQ(ui().held(1), w.by_id("jump"));
  EXPECT_EQ(ui().held(0), nullptr) << "the mouse's pointer holds nothing";
  // A small slide that stays within the button must not cost the click.
  ui().pointer_move({1610, 310}, 1);
  EXPECT_TRUE(ui().pointer_up({1610, 310}, 1));
  EXPECT_EQ(clicks, 1);
  w.step();
  // The slide of 10 pixels would read 1.0 here if the pad had received it as well.
  EXPECT_FLOAT_EQ(input().get_axis("Mouse X"), 0.0f);

  // Let go over the button after the press began on the pad: the pad had it, no click.
  ASSERT_TRUE(ui().pointer_down({1200, 600}, 2));
  // The release reports false because it clicked nothing: the pad was holding pointer 2.
  EXPECT_FALSE(ui().pointer_up({1600, 300}, 2));
  EXPECT_EQ(clicks, 1);
}

// The first finger's hold shuts out the second one altogether: its press is refused, its release
// does nothing, and the first finger still completes its click.
TEST_F(TouchControls, AButtonHeldByOneFingerIsNotTakenByAnother) {
  int clicks = 0;
  w.component<Button>("jump")->onClick.add_listener([&] { ++clicks; });
  ASSERT_TRUE(ui().pointer_down({1600, 300}, 1));
  EXPECT_FALSE(ui().pointer_down({1610, 300}, 2)) << "the second finger gets nothing";
  EXPECT_FALSE(ui().pointer_up({1610, 300}, 2));
  EXPECT_TRUE(ui().pointer_up({1600, 300}, 1));
  EXPECT_EQ(clicks, 1) << "two fingers on one button click it once";
}

// The knob is read without stepping a frame, so it has to move within the pointer calls themselves
// and not in a later update.
TEST_F(TouchControls, KnobFollowsThePointerInsideTheRimAndSnapsBack) {
  ui().pointer_down(kCentre, 0);
  ui().pointer_move({375, 300}, 0);
  EXPECT_EQ(knob_centre(), glm::vec2(375, 300));
  // 600 above the centre is cut to the radius of 150, hence y = 300 + 150. The pointer is far
  // outside the stick by now, yet the stick still counts as held.
  ui().pointer_move({300, 900}, 0);
  EXPECT_EQ(knob_centre(), glm::vec2(300, 450)) << "held on the rim";
  EXPECT_TRUE(w.component<Joystick>("stick")->held());
  ui().pointer_up({300, 900}, 0);
  EXPECT_EQ(knob_centre(), kCentre);
  EXPECT_FALSE(w.component<Joystick>("stick")->held());
}

// The value from set_axis lasts until it is set again, while the stick's share is added for a
// sample. The two must stay separate, or letting go of the stick would disturb the key.
TEST_F(TouchControls, StickAddsToTheKeysAndTheSumIsClamped) {
  input().set_axis("Horizontal", 1.0f);  // a key held
  ui().pointer_down(kCentre, 0);
  // 75 to the left is -0.5, so the sum is 1 - 0.5 = 0.5: the stick can pull against a key.
  ui().pointer_move({225, 300}, 0);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.5f);
  ui().pointer_move({375, 300}, 0);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 1.0f) << "1 + 0.5, clamped";
  ui().pointer_up({375, 300}, 0);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 1.0f) << "the key's value is left as it was";
  input().set_axis("Horizontal", 0.0f);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.0f) << "nothing of the stick lingers";
}

// A held control that disappears gets no pointer_up, so it has to drop its pointer, its axis value
// and its knob offset by itself.
TEST_F(TouchControls, DeactivatingTheHeldStickLetsGo) {
  ui().pointer_down(kCentre, 0);
  ui().pointer_move({375, 300}, 0);
  w.step();
  ASSERT_FLOAT_EQ(input().get_axis("Horizontal"), 0.5f);
  w.by_id("stick")->set_active(false);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.0f);
  EXPECT_FALSE(w.component<Joystick>("stick")->held());
  // Zero is the knob's offset from the stick's centre, so a stick that is shown again starts out
  // centred.
  EXPECT_EQ(w.component<RectLayout>("knob")->anchoredPosition, glm::vec2(0.0f)) << "back to rest";

  // Shown again while the same pointer is still down: that pointer no longer moves it.
  w.by_id("stick")->set_active(true);
  // If the old hold had come back with the stick, this move would read 150 / 150 = 1.
  ui().pointer_move({450, 300}, 0);
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.0f);
  ui().pointer_up({450, 300}, 0);
  // A fresh press takes it again.
  ui().pointer_down({300, 375}, 0);
  // 75 above the centre reads 0.5 on Vertical, which shows that giving up the old hold did not
  // block a new one.
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Vertical"), 0.5f);
}

// Here the stick goes away altogether while held, so nothing of it may stay behind in the input or
// in the Ui's record of the pointer.
TEST_F(TouchControls, DestroyingTheHeldStickLetsGoOfTheAxes) {
  ui().pointer_down({375, 300}, 0);
  w.step();
  ASSERT_FLOAT_EQ(input().get_axis("Horizontal"), 0.5f);
  w.scene().destroy(*w.by_id("stick"));
  // Destruction waits for the end of the frame, so the second step is the first one that runs
  // without the stick.
  w.step(2);
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.0f);
  ui().pointer_move({450, 300}, 0);  // its pointer still down: nothing to move, nothing breaks
  EXPECT_FALSE(ui().pointer_up({450, 300}, 0));
}

// Two ways to refuse a press, tried in turn: first a group above the stick, then the stick's own
// switch.
TEST_F(TouchControls, AStickThatCannotBePressedIsNotTaken) {
  // Behind a group that is not interactable: the press reaches nothing.
  w.by_id("canvas")->add_component<CanvasGroup>().interactable = false;
  EXPECT_FALSE(ui().pointer_down(kCentre, 0));
  EXPECT_FALSE(w.component<Joystick>("stick")->held());
  ui().pointer_up(kCentre, 0);
  // Lifting the pointer and restoring the group first leaves the switched-off stick as the sole
  // reason for the second refusal.
  w.by_id("canvas")->get_component<CanvasGroup>()->interactable = true;
  // Switched off: its image still catches the pointer, so nothing below it is pressed either.
  w.component<Joystick>("stick")->set_enabled(false);
  EXPECT_FALSE(ui().pointer_down(kCentre, 0));
  w.step();
  EXPECT_FLOAT_EQ(input().get_axis("Horizontal"), 0.0f);
}

// Pointer input and canvas pixels differ by a factor of two here, so a stick that compared them
// directly would get both its deflection and its knob wrong.
TEST(TouchControlsCanvas, AStickOnACanvasOfAnotherResolutionMeasuresInItsOwnPixels) {
  World w;
  // A 960 x 540 canvas: the stick's centre (150, 150) is (300, 300) on the 1920 x 1080 pointer
  // grid, and its radius of 75 is 150 there.
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "canvas", "components": [ { "type": "Canvas", "referenceResolution": [960, 540] } ],
      "children": [
      { "id": "stick", "components": [
          { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [150, 150], "sizeDelta": [150, 150] },
          { "type": "Image" },
          { "type": "Joystick", "knob": "@knob" } ], "children": [
        { "id": "knob", "components": [ { "type": "RectLayout", "sizeDelta": [60, 60] },
                                        { "type": "Image" } ] } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  ASSERT_TRUE(ui.pointer_down({300, 300}, 3));
  // (375, 300) on the grid is (187.5, 150) on this canvas: 37.5 from the centre over a radius of
  // 75 gives 0.5. The knob's rect is in canvas pixels, hence its centre at (187.5, 150).
  ui.pointer_move({375, 300}, 3);
  w.step();
  EXPECT_FLOAT_EQ(w.runtime().service<Input>().get_axis("Horizontal"), 0.5f);
  EXPECT_EQ(w.component<RectLayout>("knob")->rect().center(), glm::vec2(187.5f, 150.0f));
}

// An explicit movementRange replaces the radius taken from the stick's size, and it shrinks with
// the stick's scale.
TEST(TouchControlsCanvas, MovementRangeIsInTheSticksOwnScaledPixels) {
  World w;
  // Drawn at half size: a range of 200 is 100 on the canvas.
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "stick", "transform": { "scale": [0.5, 0.5, 1] }, "components": [
          { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [300, 300], "sizeDelta": [600, 600] },
          { "type": "Image" },
          { "type": "Joystick", "knob": "@knob", "movementRange": 200 } ], "children": [
        { "id": "knob", "components": [ { "type": "RectLayout", "sizeDelta": [100, 100] },
                                        { "type": "Image" } ] } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  ASSERT_TRUE(ui.pointer_down({300, 300}, 0));
  // 50 canvas pixels over the scaled range of 100 is 0.5. Inside the half-size stick the knob must
  // shift by 100 of the stick's own pixels to appear 50 further right.
  ui.pointer_move({350, 300}, 0);
  w.step();
  EXPECT_FLOAT_EQ(w.runtime().service<Input>().get_axis("Horizontal"), 0.5f);
  EXPECT_EQ(w.component<RectLayout>("knob")->rect().center(), glm::vec2(350.0f, 300.0f))
      << "the knob follows the pointer on the canvas, whatever the scale";
}

// Exercises the input service without any Ui. Contributions gather until the next sample, are
// added to the set value there and are then forgotten.
TEST(InputContribution, CountsForOneSampleOnTopOfTheSetValue) {
  World w;
  Input& input = w.runtime().service<Input>();
  input.set_axis("Vertical", -0.25f);
  input.contribute_axis("Vertical", 0.75f);
  input.contribute_axis("Mouse X", 3.0f);
  // Added into the sum, this would turn the whole axis into NaN, so it must be dropped on its own
  // and leave the earlier 3 in place.
  input.contribute_axis("Mouse X", NAN);
  w.step();
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(input.get_axis("Mouse X"), 3.0f) << "a value that is not finite is ignored";
  // -0.25 - 5 = -5.25, which the clamp brings to -1.
  input.contribute_axis("Vertical", -5.0f);
  w.step();
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), -1.0f) << "the stick axis is clamped after the sum";
  // With nothing contributed since the last sample, Vertical falls back to its set value and Mouse
  // X, which was never set, to zero.
  w.step();
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), -0.25f);
  EXPECT_FLOAT_EQ(input.get_axis("Mouse X"), 0.0f);
  input.contribute_axis("Vertical", 0.5f);
  // Both parts have to go: dropping just the set value would leave 0.5, and dropping just the
  // contribution would leave -0.25.
  input.release_all();
  w.step();
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 0.0f) << "letting go of everything drops it too";
}

}  // namespace
}  // namespace hollyfen
