// Device events to the touch-input rig, as a table; no window is needed.
#include "client/input_mapping.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using K = DeviceAction::Kind;

// The event starts zeroed, so fields that are not set here hold 0 and not leftover memory. SDL
// sends further key-down events with the repeat mark while a key is held.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// SDL can invent mouse events from touches and marks them with SDL_TOUCH_MOUSEID. The mark lets a
// case check that one touch is not counted twice, once as a finger and once as a mouse.
SDL_Event mouse_button(Uint8 button, bool down, int x, int y, bool from_touch = false) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = from_touch ? SDL_TOUCH_MOUSEID : 0;
  return e;
}

// Carries both the position and the step since the last motion. Dragging is judged by the
// position, looking around by the step.
SDL_Event motion(int x, int y, int dx, int dy, bool from_touch = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  e.motion.which = from_touch ? SDL_TOUCH_MOUSEID : 0;
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5 across 1280 is 640. The
// touch device is separate because two screens can use the same finger id.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event pad_button(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

// The value runs from -32768 to 32767, and on the vertical axes negative is up.
SDL_Event pad_axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// For an added controller SDL puts a device index in this field, for a removed one an instance id,
// so the two numbers cannot be compared with each other.
SDL_Event device(Uint32 type, int which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// These short makers build the expected actions. Fields that an action has no use for get fixed
// fillers, such as Key::escape, so the kind tells which fields count: the escape in a press of
// "Jump" is no key press.
DeviceAction press(const char* b) { return {K::press_button, Key::escape, b, 0.0f, {}, 0}; }
DeviceAction release(const char* b) { return {K::release_button, Key::escape, b, 0.0f, {}, 0}; }
DeviceAction down(Key k) { return {K::press_key, k, "", 0.0f, {}, 0}; }
DeviceAction up(Key k) { return {K::release_key, k, "", 0.0f, {}, 0}; }
DeviceAction axis(const char* a, float v) { return {K::set_axis, Key::escape, a, v, {}, 0}; }
DeviceAction add(const char* a, float v) { return {K::add_axis, Key::escape, a, v, {}, 0}; }
// Pointer 0 is the mouse; fingers get numbers from 1 up, so a finger and the mouse can be down
// together.
DeviceAction pointer(K kind, float x, float y, int id = 0) {
  return {kind, Key::escape, "", 0.0f, {x, y}, 0, id};
}
DeviceAction plain(K kind, int device = 0) { return {kind, Key::escape, "", 0.0f, {}, device}; }

}  // namespace

// Readable failures: the action's kind and what it carries.
void PrintTo(const DeviceAction& a, std::ostream* os) {
  *os << "{kind " << static_cast<int>(a.kind) << " key " << static_cast<int>(a.key) << " '"
      << a.name << "' " << a.value << " (" << a.point.x << ", " << a.point.y << ") device "
      << a.device << " pointer " << a.pointer << "}";
}

namespace {

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table.
struct MapCase {
  const char* name;
  std::vector<SDL_Event> events;       // all but the last set the scene
  std::vector<DeviceAction> expected;  // what the last event gives
};

class InputMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(InputMap, LastEventGivesTheseActions) {
  // A new state for each case, carried through its events. It remembers what is held, which is why
  // the answer to one event depends on those before it: with A held, pressing D gives -1 + 1 = 0,
  // and letting D go gives -1 again.
  InputMapState state;
  std::vector<DeviceAction> got;
  // The result is replaced at each event, so only the actions of the last one are compared. To
  // check an earlier step, add a case that ends there.
  for (const SDL_Event& e : GetParam().events) got = map_event(e, state, 1280, 720);
  // Compares order as well: after a loss of focus, for example, release_all must come before the
  // pointers are lifted.
  EXPECT_EQ(got, GetParam().expected);
}

const auto A = SDL_SCANCODE_A;
const auto D = SDL_SCANCODE_D;
const auto W = SDL_SCANCODE_W;

// Some numbers worked through: a motion of (20, -10) with the right button held gives 2.0 and 1.0,
// a tenth per pixel with the vertical turned round. A finger at (0.5, 0.25) is at (640, 180) in
// the 1280 x 720 window. A new finger takes the lowest free pointer, so after finger 7 lifts,
// finger 9 becomes pointer 1. Two sources of one direction or button count once, and it is
// released when the last lets go. Lifting at (-1, -1) puts the pointer outside the window, so lost
// focus cannot end as a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputMap,
    ::testing::Values(
        MapCase{"WIsUp", {key(W, true)}, {down(Key::w), axis("Vertical", 1.0f)}},
        MapCase{"SIsDown", {key(SDL_SCANCODE_S, true)}, {down(Key::s), axis("Vertical", -1.0f)}},
        MapCase{"DIsRight", {key(D, true)}, {down(Key::d), axis("Horizontal", 1.0f)}},
        MapCase{"ArrowLeftIsLeft",
                {key(SDL_SCANCODE_LEFT, true)},
                {down(Key::left), axis("Horizontal", -1.0f)}},
        MapCase{"OppositeKeysCancel",
                {key(A, true), key(D, true)},
                {down(Key::d), axis("Horizontal", 0.0f)}},
        MapCase{"ReleasingOneOfTwoKeepsTheOther",
                {key(A, true), key(D, true), key(D, false)},
                {up(Key::d), axis("Horizontal", -1.0f)}},
        MapCase{"ArrowAndLetterForTheSameWayCountOnce",
                {key(D, true), key(SDL_SCANCODE_RIGHT, true)},
                {down(Key::right)}},
        MapCase{"KeyRepeatIsIgnored", {key(W, true), key(W, true, true)}, {}},
        MapCase{"SpaceIsJump", {key(SDL_SCANCODE_SPACE, true)}, {down(Key::space), press("Jump")}},
        MapCase{"SpaceUpReleasesJump",
                {key(SDL_SCANCODE_SPACE, true), key(SDL_SCANCODE_SPACE, false)},
                {up(Key::space), release("Jump")}},
        MapCase{"ShiftIsSprint",
                {key(SDL_SCANCODE_LSHIFT, true)},
                {down(Key::left_shift), press("Sprint")}},
        MapCase{"BothShiftsHoldSprintUntilTheLastGoes",
                {key(SDL_SCANCODE_LSHIFT, true), key(SDL_SCANCODE_RSHIFT, true),
                 key(SDL_SCANCODE_LSHIFT, false)},
                {up(Key::left_shift)}},
        MapCase{"EscapeIsTheBackKey", {key(SDL_SCANCODE_ESCAPE, true)}, {down(Key::escape)}},
        MapCase{"TestShortcutN", {key(SDL_SCANCODE_N, true)}, {down(Key::n)}},
        MapCase{"UnknownKeyDoesNothing", {key(SDL_SCANCODE_F20, true)}, {}},
        MapCase{"F11TogglesFullscreen",
                {key(SDL_SCANCODE_F11, true)},
                {plain(K::toggle_fullscreen), down(Key::f11)}},
        MapCase{"LeftClickIsPointerAndFire1",
                {mouse_button(SDL_BUTTON_LEFT, true, 100, 200)},
                {pointer(K::pointer_down, 100, 200), press("Fire1")}},
        MapCase{"DragMovesThePointer",
                {mouse_button(SDL_BUTTON_LEFT, true, 100, 200), motion(110, 205, 10, 5)},
                {pointer(K::pointer_move, 110, 205)}},
        MapCase{"MotionWithoutButtonsDoesNothing", {motion(110, 205, 10, 5)}, {}},
        MapCase{"RightButtonHeldLooks",
                {mouse_button(SDL_BUTTON_RIGHT, true, 0, 0), motion(20, 0, 20, -10)},
                {add("Mouse X", 2.0f), add("Mouse Y", 1.0f)}},
        MapCase{"LookStopsWhenRightButtonIsUp",
                {mouse_button(SDL_BUTTON_RIGHT, true, 0, 0),
                 mouse_button(SDL_BUTTON_RIGHT, false, 0, 0), motion(20, 0, 20, -10)},
                {}},
        MapCase{"SyntheticMouseFromTouchIsDropped",
                {mouse_button(SDL_BUTTON_LEFT, true, 100, 200, true)},
                {}},
        MapCase{"FingerIsAPointerInWindowPixels",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
                {pointer(K::pointer_down, 640, 180, 1)}},
        MapCase{"SecondFingerIsASecondPointer",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)},
                {pointer(K::pointer_down, 128, 72, 2)}},
        MapCase{"EachFingerMovesItsOwnPointer",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                 finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)},
                {pointer(K::pointer_move, 320, 360, 1)}},
        MapCase{"FirstFingerUpLiftsItsPointerOnly",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                 finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
                {pointer(K::pointer_up, 640, 360, 1)}},
        MapCase{"ALiftedFingersIdIsReused",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                 finger(SDL_FINGERUP, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)},
                {pointer(K::pointer_down, 640, 360, 1)}},
        MapCase{"SameFingerIdOnAnotherTouchScreenIsAnotherPointer",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, 2)},
                {pointer(K::pointer_down, 640, 360, 2)}},
        MapCase{"RepeatedDownOfAHeldFingerIsIgnored",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
                {}},
        MapCase{"UnknownFingerUpIsIgnored", {finger(SDL_FINGERUP, 7, 0.5f, 0.25f)}, {}},
        MapCase{"SyntheticTouchFromTheMouseIsDropped",
                {finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f, SDL_MOUSE_TOUCHID)},
                {}},
        MapCase{
            "FingerWhileTheMouseIsDown",
            {mouse_button(SDL_BUTTON_LEFT, true, 100, 200), finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
            {pointer(K::pointer_down, 640, 180, 1)}},
        MapCase{"FocusLostLiftsEveryFinger",
                {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                 window(SDL_WINDOWEVENT_FOCUS_LOST)},
                {plain(K::release_all), pointer(K::pointer_up, -1, -1),
                 pointer(K::pointer_up, -1, -1, 1), pointer(K::pointer_up, -1, -1, 2)}},
        MapCase{"PadAIsJump", {pad_button(SDL_CONTROLLER_BUTTON_A, true)}, {press("Jump")}},
        MapCase{"PadBIsBack", {pad_button(SDL_CONTROLLER_BUTTON_B, true)}, {down(Key::escape)}},
        MapCase{"PadAndKeyboardShareJump",
                {pad_button(SDL_CONTROLLER_BUTTON_A, true), key(SDL_SCANCODE_SPACE, true),
                 pad_button(SDL_CONTROLLER_BUTTON_A, false)},
                {}},
        MapCase{"LeftStickPastTheDeadZone",
                {pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
                {axis("Horizontal", 1.0f)}},
        MapCase{"LeftStickUpIsPositive",
                {pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
                {axis("Vertical", 1.0f)}},
        MapCase{"StickInsideTheDeadZoneIsCentre", {pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 3000)}, {}},
        MapCase{"DpadIsAStick",
                {pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)},
                {axis("Horizontal", -1.0f)}},
        MapCase{
            "PadPluggedIn", {device(SDL_CONTROLLERDEVICEADDED, 2)}, {plain(K::open_controller, 2)}},
        MapCase{
            "PadPulledOutLetsGoOfWhatItHeld",
            {pad_button(SDL_CONTROLLER_BUTTON_A, true), pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767),
             device(SDL_CONTROLLERDEVICEREMOVED, 5)},
            {plain(K::close_controller, 5), release("Jump"), axis("Horizontal", 0.0f)}},
        MapCase{"FocusLostReleasesEverything",
                {key(W, true), window(SDL_WINDOWEVENT_FOCUS_LOST)},
                {plain(K::release_all), pointer(K::pointer_up, -1, -1)}},
        MapCase{"AfterFocusLossKeysStartAfresh",
                {key(W, true), window(SDL_WINDOWEVENT_FOCUS_LOST), key(W, true)},
                {down(Key::w), axis("Vertical", 1.0f)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mouse sends a new event for each movement, but a stick held still sends none, so its look has
// to be made again each frame from the remembered position.
TEST(InputMapLook, RightStickLooksEachFrameByTime) {
  InputMapState s;
  (void)map_event(pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), s, 1280, 720);
  const auto a = look_actions(s, 0.5f);
  // Only the horizontal axis was moved. The centred vertical one gives no action, rather than one
  // with value 0.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].name, "Mouse X");
  // At full deflection the value is the look speed times the seconds passed, here half of it, so
  // the turn does not depend on the frame rate.
  EXPECT_FLOAT_EQ(a[0].value, s.look_speed * 0.5f);
  EXPECT_TRUE(look_actions(InputMapState{}, 0.5f).empty());
}

TEST(InputMapApply, RigSeesKeyboardInputFromTheNextFrame) {
  testing::World w;
  Input& input = w.runtime().service<Input>();
  InputMapState s;
  // Mapping and applying are separate steps: map_event only updates the state and returns a list,
  // and nothing reaches the input service until the list is applied.
  apply_to_input(map_event(key(W, true), s, 1280, 720), input);
  apply_to_input(map_event(key(SDL_SCANCODE_SPACE, true), s, 1280, 720), input);
  // The step begins the frame in which the events count; the checks below must follow it.
  w.step();
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 1.0f);
  EXPECT_TRUE(input.get_button_down("Jump"));
  EXPECT_TRUE(input.get_key(Key::w));
  // For lost focus the mapper sends release_all and pointer lifts but no axis or button actions,
  // so the input service itself has to bring Vertical to 0 and let go of Jump.
  apply_to_input(map_event(window(SDL_WINDOWEVENT_FOCUS_LOST), s, 1280, 720), input);
  w.step();
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 0.0f);
  EXPECT_FALSE(input.get_button("Jump"));
}

// The keys and the pad walk only while a movement control is shown: what the rig reads after
// each change, through the same calls the client makes.
TEST(InputMapMovement, HeldKeysStopWhileHiddenAndWalkAgainWhenShown) {
  World w;
  Input& in = w.runtime().service<Input>();
  InputMapState s;
  // Steps one frame before reading, since applied actions show from the next frame on. The pair is
  // horizontal first, then vertical.
  auto read = [&] {
    w.step();
    return std::pair{in.get_axis("Horizontal"), in.get_axis("Vertical")};
  };
  apply_to_input(map_event(key(SDL_SCANCODE_W, true), s, 1280, 720), in);
  // The extra brackets are needed: the preprocessor would split the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(read(), (std::pair{0.0f, 1.0f}));

  // The returned actions bring the axes to rest while the state still remembers that W is down.
  // Dropping the list would leave the player walking.
  apply_to_input(set_movement_shown(s, false), in);  // a talk starts with W held
  EXPECT_EQ(read(), (std::pair{0.0f, 0.0f}));
  // Keys pressed during it: the key itself reaches the game (a shop's own W and S), the axes
  // stay at rest, and so does the pad's stick.
  apply_to_input(map_event(key(SDL_SCANCODE_D, true), s, 1280, 720), in);
  // The stick is pushed almost fully up, which would give a vertical of about 1 if movement were
  // shown.
  apply_to_input(map_event(pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32767), s, 1280, 720), in);
  EXPECT_EQ(read(), (std::pair{0.0f, 0.0f}));
  EXPECT_TRUE(in.get_key(Key::d));

  // The stick is centred first, so the movement that comes back below can only come from the keys.
  apply_to_input(map_event(pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0), s, 1280, 720), in);
  apply_to_input(set_movement_shown(s, true), in);  // the talk closes, W and D still held
  // D went down while movement was hidden and still counts now. The axes are worked out anew from
  // all held keys, not restored from the values they had before hiding.
  EXPECT_EQ(read(), (std::pair{1.0f, 1.0f}));
  // Setting the same value again gives an empty list, so a caller can repeat it each frame without
  // writing to the axes.
  EXPECT_TRUE(set_movement_shown(s, true).empty());  // nothing new to write

  // Lets go of both keys after the switch, to show that the walking taken up again also ends in
  // the normal way.
  apply_to_input(map_event(key(SDL_SCANCODE_W, false), s, 1280, 720), in);
  apply_to_input(map_event(key(SDL_SCANCODE_D, false), s, 1280, 720), in);
  EXPECT_EQ(read(), (std::pair{0.0f, 0.0f}));
}

// Checks the ends of each run of keys, where an offset error would show. Zero needs its own check
// because SDL places it after 9, while its value would put it before 1.
TEST(InputMapKeys, EveryLetterDigitAndFunctionKeyMaps) {
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_A), Key::a);
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_Z), Key::z);
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_1), Key::digit_1);
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_9), Key::digit_9);
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_0), Key::digit_0);
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_F1), Key::f1);
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_F12), Key::f12);
  // The back key of Android devices acts as escape, which the game uses as its back key.
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_AC_BACK), Key::escape);
  // F13 is the first function key without a mapping. It must give no value, not whichever key
  // happens to follow f12.
  EXPECT_EQ(key_for_scancode(SDL_SCANCODE_F13), std::nullopt);
}

}  // namespace
}  // namespace hollyfen
