/*
 * Turns SDL events into a list of device actions and can play the input ones into an Input.
 * InputMapState carries what must be remembered between events: who holds each control, the
 * direction keys, the sticks, the fingers and the last axis values sent. Buttons and keys go
 * through hold(), movement through update_axes(), and both report only changes. map_event()
 * handles one event, while look_actions() has to be polled with the elapsed time, because a stick
 * held still sends no events.
 */
#include "client/input_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace hollyfen {

namespace {

// One bit per physical input that can hold a rig button or key.
enum Holder : unsigned {
  // Each input has its own bit so that several can hold one control at once, such as Space and the
  // pad's A for "Jump".
  kSpace = 1u << 0,
  kLeftShift = 1u << 1,
  kRightShift = 1u << 2,
  kLeftCtrl = 1u << 3,
  kMouseLeft = 1u << 4,
  kPadA = 1u << 5,
  kPadB = 1u << 6,
  kPadX = 1u << 7,
  kPadShoulder = 1u << 8,
  kPadStick = 1u << 9,
  kPadBack = 1u << 10,
  kPadStart = 1u << 11,
  kKeyboard = 1u << 12,  // the key itself
};
// release_pads() clears exactly these bits. A new pad holder has to be added here too, or its
// control stays pressed after the pad is unplugged.
constexpr unsigned kPadHolders =
    kPadA | kPadB | kPadX | kPadShoulder | kPadStick | kPadBack | kPadStart;

DeviceAction button_action(bool press, std::string name) {
  DeviceAction a;
  a.kind = press ? DeviceAction::Kind::press_button : DeviceAction::Kind::release_button;
  a.name = std::move(name);
  return a;
}

DeviceAction key_action(bool press, Key key) {
  DeviceAction a;
  a.kind = press ? DeviceAction::Kind::press_key : DeviceAction::Kind::release_key;
  a.key = key;
  return a;
}

DeviceAction axis_action(DeviceAction::Kind kind, std::string name, float value) {
  DeviceAction a;
  a.kind = kind;
  a.name = std::move(name);
  a.value = value;
  return a;
}

// Pointer 0 is the mouse; fingers count from 1.
DeviceAction pointer_action(DeviceAction::Kind kind, glm::vec2 p, int pointer = 0) {
  DeviceAction a;
  a.kind = kind;
  a.point = p;
  a.pointer = pointer;
  return a;
}

// The smallest pointer id above the mouse's that no finger uses now.
int free_finger_pointer(const InputMapState& s) {
  // Ids are reused once free: with 1 and 3 taken the answer is 2. The search ends because the
  // finger list is finite.
  for (int id = 1;; ++id) {
    bool used = false;
    for (const auto& [finger, pointer] : s.fingers) used = used || pointer == id;
    if (!used) return id;
  }
}

DeviceAction simple(DeviceAction::Kind kind, int device = 0) {
  DeviceAction a;
  a.kind = kind;
  a.device = device;
  return a;
}

// A rig control ("Jump" or "key:escape") gains or loses one holder; the rig hears only the
// first press and the last release.
void hold(InputMapState& s, std::vector<DeviceAction>& out, const std::string& control,
          unsigned holder, bool down) {
  // A control seen for the first time starts with an empty mask.
  unsigned& mask = s.holders[control];
  const unsigned before = mask;
  mask = down ? (mask | holder) : (mask & ~holder);
  // Only a change between empty and not empty is reported. Left Shift takes "Sprint" from 0 to 2
  // and presses it, Right Shift makes it 6 silently, letting go of the left leaves 4 silently, and
  // letting go of the right reaches 0 and releases it.
  if ((before == 0) == (mask == 0)) return;
  const bool press = mask != 0;
  // Searching from position 0 matches the prefix only at the start. A key name that parse_key()
  // does not know changes the mask but sends nothing.
  if (control.rfind("key:", 0) == 0) {
    if (auto k = parse_key(control.substr(4))) out.push_back(key_action(press, *k));
  } else {
    out.push_back(button_action(press, control));
  }
}

// The prefix keeps keys apart from buttons in the shared holder map. hold() turns the name back
// into a key, so key_name() and parse_key() must agree.
std::string key_control(Key k) { return "key:" + std::string(key_name(k)); }

float dead_zone(float v, float zone) {
  const float m = std::abs(v);
  // The rest of the range is stretched so that movement starts at zero at the edge of the zone,
  // without a jump. With a zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and -0.6 becomes
  // -0.5. A zone of 1 returns here for any stick value and never reaches the division by zero.
  if (m <= zone) return 0.0f;
  return std::copysign(std::min((m - zone) / (1.0f - zone), 1.0f), v);
}

// Works out both axes afresh from the remembered state, so callers first store their change and
// then call this.
void update_axes(InputMapState& s, std::vector<DeviceAction>& out) {
  if (!s.movement_shown) {
    // The held keys are still remembered: they walk again once the controls are back.
    for (auto [name, last] : {std::pair{"Horizontal", &s.horizontal}, {"Vertical", &s.vertical}}) {
      // Zero is sent once on hiding; later calls find it already there.
      if (*last != 0.0f) {
        *last = 0.0f;
        out.push_back(axis_action(DeviceAction::Kind::set_axis, name, 0.0f));
      }
    }
    return;
  }
  auto keys = [](const bool(&neg)[2], const bool(&pos)[2]) {
    // The two key sets do not add up: A with Left is still -1, and A with Right cancels to 0.
    return static_cast<float>((pos[0] || pos[1]) ? 1 : 0) -
           static_cast<float>((neg[0] || neg[1]) ? 1 : 0);
  };
  // Keys, stick and d-pad are summed and then limited: a right key with d-pad right gives 2, cut
  // to 1, while a right key against a stick at -0.5 gives 0.5.
  const float h =
      std::clamp(keys(s.keys_left, s.keys_right) + dead_zone(s.left_stick.x, s.stick_dead_zone) +
                     static_cast<float>(s.dpad.x),
                 -1.0f, 1.0f);
  const float v =
      std::clamp(keys(s.keys_down, s.keys_up) + dead_zone(s.left_stick.y, s.stick_dead_zone) +
                     static_cast<float>(s.dpad.y),
                 -1.0f, 1.0f);
  // Stick jitter inside the dead zone gives the same value again and so sends nothing.
  if (h != s.horizontal) {
    s.horizontal = h;
    out.push_back(axis_action(DeviceAction::Kind::set_axis, "Horizontal", h));
  }
  if (v != s.vertical) {
    s.vertical = v;
    out.push_back(axis_action(DeviceAction::Kind::set_axis, "Vertical", v));
  }
}

// Direction keys: which of the two sets (0 = WASD, 1 = arrows) and which way.
bool direction_key(InputMapState& s, SDL_Scancode code, bool down) {
  // Scancodes name positions, not letters, so the WASD block stays in place on other keyboard
  // layouts. Each set has its own flag, so letting go of A while Left is held keeps the player
  // moving.
  switch (code) {
    case SDL_SCANCODE_A: s.keys_left[0] = down; return true;
    case SDL_SCANCODE_D: s.keys_right[0] = down; return true;
    case SDL_SCANCODE_S: s.keys_down[0] = down; return true;
    case SDL_SCANCODE_W: s.keys_up[0] = down; return true;
    case SDL_SCANCODE_LEFT: s.keys_left[1] = down; return true;
    case SDL_SCANCODE_RIGHT: s.keys_right[1] = down; return true;
    case SDL_SCANCODE_DOWN: s.keys_down[1] = down; return true;
    case SDL_SCANCODE_UP: s.keys_up[1] = down; return true;
    default: return false;
  }
}

void keyboard(const SDL_KeyboardEvent& e, InputMapState& s, std::vector<DeviceAction>& out) {
  const bool down = e.type == SDL_KEYDOWN;
  if (down && e.repeat) return;  // held keys repeat; the rig already knows they are held
  const SDL_Scancode code = e.keysym.scancode;
  if (down && code == SDL_SCANCODE_F11)
    out.push_back(simple(DeviceAction::Kind::toggle_fullscreen));
  // A key can act twice: Space is reported as a key here and as "Jump" below.
  if (auto k = key_for_scancode(code)) hold(s, out, key_control(*k), kKeyboard, down);
  switch (code) {
    case SDL_SCANCODE_SPACE: hold(s, out, "Jump", kSpace, down); break;
    case SDL_SCANCODE_LSHIFT: hold(s, out, "Sprint", kLeftShift, down); break;
    case SDL_SCANCODE_RSHIFT: hold(s, out, "Sprint", kRightShift, down); break;
    case SDL_SCANCODE_LCTRL: hold(s, out, "Fire1", kLeftCtrl, down); break;
    default: break;
  }
  if (direction_key(s, code, down)) update_axes(s, out);
}

void controller_button(const SDL_ControllerButtonEvent& e, InputMapState& s,
                       std::vector<DeviceAction>& out) {
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_A: hold(s, out, "Jump", kPadA, down); break;
    case SDL_CONTROLLER_BUTTON_X: hold(s, out, "Fire1", kPadX, down); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: hold(s, out, "Sprint", kPadShoulder, down); break;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: hold(s, out, "Sprint", kPadStick, down); break;
    // B, Back and Start share Escape under separate bits, so pressing a second one while the first
    // is held does not press it again.
    case SDL_CONTROLLER_BUTTON_B: hold(s, out, key_control(Key::escape), kPadB, down); break;
    case SDL_CONTROLLER_BUTTON_BACK: hold(s, out, key_control(Key::escape), kPadBack, down); break;
    case SDL_CONTROLLER_BUTTON_START:
      hold(s, out, key_control(Key::escape), kPadStart, down);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      // A release clears the axis only if it still points that way. After left down, right down,
      // left up, the value stays 1.
      s.dpad.x = down ? -1 : (s.dpad.x < 0 ? 0 : s.dpad.x);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      s.dpad.x = down ? 1 : (s.dpad.x > 0 ? 0 : s.dpad.x);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      s.dpad.y = down ? -1 : (s.dpad.y < 0 ? 0 : s.dpad.y);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: s.dpad.y = down ? 1 : (s.dpad.y > 0 ? 0 : s.dpad.y); break;
    default: break;
  }
  // Runs after the other buttons as well, where nothing has changed and nothing is sent.
  update_axes(s, out);
}

void controller_axis(const SDL_ControllerAxisEvent& e, InputMapState& s,
                     std::vector<DeviceAction>& out) {
  // SDL's range is -32768 to 32767, so the lowest value would come out slightly below -1 without
  // the limit.
  const float v = std::max(static_cast<float>(e.value) / 32767.0f, -1.0f);
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: s.left_stick.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: s.left_stick.y = -v; break;  // SDL's y grows downwards
    case SDL_CONTROLLER_AXIS_RIGHTX: s.right_stick.x = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: s.right_stick.y = -v; break;
    // Triggers end here, as nothing is mapped to them.
    default: return;
  }
  update_axes(s, out);
}

// Everything the pads hold is let go (a pad was unplugged).
void release_pads(InputMapState& s, std::vector<DeviceAction>& out) {
  for (auto& [control, mask] : s.holders) {
    if (mask & kPadHolders) {
      const std::string name = control;
      // hold() looks up an entry that already exists, so the map does not grow during this loop.
      // All pad bits go in one call, and a control that the keyboard or mouse also holds stays
      // pressed.
      hold(s, out, name, mask & kPadHolders, false);
    }
  }
  s.left_stick = s.right_stick = glm::vec2(0.0f);
  s.dpad = glm::ivec2(0);
  update_axes(s, out);
}

}  // namespace

std::optional<Key> key_for_scancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    // Relies on the letters of Key being consecutive and in order, as SDL's are: D lies 3 after A
    // and gives Key::a + 3. The digits and function keys below need the same.
    return static_cast<Key>(static_cast<int>(Key::a) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::digit_1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::f1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    // SDL places 0 after 9, outside the range handled above.
    case SDL_SCANCODE_0: return Key::digit_0;
    case SDL_SCANCODE_ESCAPE: return Key::escape;
    case SDL_SCANCODE_AC_BACK: return Key::escape;  // Android's back key arrives as this
    case SDL_SCANCODE_RETURN: return Key::enter;
    case SDL_SCANCODE_KP_ENTER: return Key::enter;
    case SDL_SCANCODE_SPACE: return Key::space;
    case SDL_SCANCODE_TAB: return Key::tab;
    case SDL_SCANCODE_BACKSPACE: return Key::backspace;
    case SDL_SCANCODE_LSHIFT: return Key::left_shift;
    case SDL_SCANCODE_RSHIFT: return Key::right_shift;
    case SDL_SCANCODE_LCTRL: return Key::left_ctrl;
    case SDL_SCANCODE_RCTRL: return Key::right_ctrl;
    case SDL_SCANCODE_LALT: return Key::left_alt;
    case SDL_SCANCODE_RALT: return Key::right_alt;
    case SDL_SCANCODE_UP: return Key::up;
    case SDL_SCANCODE_DOWN: return Key::down;
    case SDL_SCANCODE_LEFT: return Key::left;
    case SDL_SCANCODE_RIGHT: return Key::right;
    default: return std::nullopt;
  }
}

// Updates `s` and returns the actions in the order they must be applied. The window size is needed
// only for touches, which SDL reports as fractions.
std::vector<DeviceAction> map_event(const SDL_Event& event, InputMapState& s, int window_w,
                                    int window_h) {
  std::vector<DeviceAction> out;
  using K = DeviceAction::Kind;
  switch (event.type) {
    case SDL_QUIT: out.push_back(simple(K::quit)); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: keyboard(event.key, s, out); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 p(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.button.button == SDL_BUTTON_LEFT) {
        // The flag pairs each down with one up. If focus was lost while the button was held, the
        // late release finds it cleared and sends no second pointer_up.
        if (down && !s.pointer_held) {
          s.pointer_held = true;
          out.push_back(pointer_action(K::pointer_down, p));
        } else if (!down && s.pointer_held) {
          s.pointer_held = false;
          out.push_back(pointer_action(K::pointer_up, p));
        }
        // The left button is both the pointer and "Fire1", so one click sends both.
        hold(s, out, "Fire1", kMouseLeft, down);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        // Sends nothing itself; it only decides whether mouse motion below turns the view.
        s.look_held = down;
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (s.look_held) {
        // Motion is relative, so it is added to the axis rather than set. Y is negated because
        // SDL's grows downwards.
        out.push_back(axis_action(K::add_axis, "Mouse X",
                                  static_cast<float>(event.motion.xrel) * s.mouse_sensitivity));
        out.push_back(axis_action(K::add_axis, "Mouse Y",
                                  -static_cast<float>(event.motion.yrel) * s.mouse_sensitivity));
      }
      if (s.pointer_held) {
        out.push_back(pointer_action(K::pointer_move, {static_cast<float>(event.motion.x),
                                                       static_cast<float>(event.motion.y)}));
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse (on platforms that do): the mouse drives its own
      // pointer already.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // A touch at 0.25 across a window 1280 wide lands at 320, the same units the mouse uses.
      const glm::vec2 p(event.tfinger.x * static_cast<float>(window_w),
                        event.tfinger.y * static_cast<float>(window_h));
      // Finger ids are told apart only within one touch device, so the device is part of the key.
      const std::pair<int64_t, int64_t> id{event.tfinger.touchId, event.tfinger.fingerId};
      auto it = s.fingers.find(id);
      if (event.type == SDL_FINGERDOWN) {
        if (it != s.fingers.end()) break;  // already down: a repeated report
        // The id is chosen before the finger is stored, so it cannot collide with itself.
        out.push_back(pointer_action(K::pointer_down, p, free_finger_pointer(s)));
        s.fingers[id] = out.back().pointer;
      } else if (it != s.fingers.end()) {
        // Only known fingers get here. One forgotten on focus loss is ignored until it touches
        // down again.
        if (event.type == SDL_FINGERMOTION) {
          out.push_back(pointer_action(K::pointer_move, p, it->second));
        } else {
          out.push_back(pointer_action(K::pointer_up, p, it->second));
          s.fingers.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, but for a removed one it is an instance id.
      // Whoever carries out these two actions must not mix them.
      out.push_back(simple(K::open_controller, event.cdevice.which));
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      out.push_back(simple(K::close_controller, event.cdevice.which));
      release_pads(s, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: controller_button(event.cbutton, s, out); break;
    case SDL_CONTROLLERAXISMOTION: controller_axis(event.caxis, s, out); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go in another window never arrive here: start from nothing held. Every
        // pointer is lifted off the picture, so nothing is clicked by it.
        std::vector<int> lifted{0};
        // Collected before the state is reset, which forgets the fingers. The mouse's 0 is always
        // in the list, held or not.
        for (const auto& [finger, pointer] : s.fingers) lifted.push_back(pointer);
        const InputMapState fresh;
        const float sensitivity = s.mouse_sensitivity;
        const float zone = s.stick_dead_zone;
        const float look = s.look_speed;
        const bool movement = s.movement_shown;
        // Only the settings copied above survive. A new setting in InputMapState has to be saved
        // and restored here as well.
        s = fresh;
        s.movement_shown = movement;
        s.mouse_sensitivity = sensitivity;
        s.stick_dead_zone = zone;
        s.look_speed = look;
        // Stands for all the single releases, since the holders were dropped without going through
        // hold().
        out.push_back(simple(K::release_all));
        for (int pointer : lifted)
          out.push_back(pointer_action(K::pointer_up, {-1.0f, -1.0f}, pointer));
      }
      break;
    default: break;
  }
  return out;
}

// The caller must apply the returned actions: hiding sends zero for an axis that was moving, and
// showing sends what the held keys and sticks now amount to.
std::vector<DeviceAction> set_movement_shown(InputMapState& s, bool shown) {
  std::vector<DeviceAction> out;
  if (s.movement_shown == shown) return out;
  s.movement_shown = shown;
  update_axes(s, out);
  return out;
}

std::vector<DeviceAction> look_actions(const InputMapState& s, float dt) {
  std::vector<DeviceAction> out;
  // Scaling by `dt` makes the turn independent of the frame rate. With the stick at 0.6, a zone of
  // 0.2, a speed of 100 and 0.02 seconds, this adds 0.5 * 100 * 0.02 = 1.
  const float x = dead_zone(s.right_stick.x, s.stick_dead_zone) * s.look_speed * dt;
  const float y = dead_zone(s.right_stick.y, s.stick_dead_zone) * s.look_speed * dt;
  if (x != 0.0f) out.push_back(axis_action(DeviceAction::Kind::add_axis, "Mouse X", x));
  if (y != 0.0f) out.push_back(axis_action(DeviceAction::Kind::add_axis, "Mouse Y", y));
  return out;
}

void apply_to_input(const std::vector<DeviceAction>& actions, Input& input) {
  using K = DeviceAction::Kind;
  for (const DeviceAction& a : actions) {
    switch (a.kind) {
      case K::press_key: input.press_key(a.key); break;
      case K::release_key: input.release_key(a.key); break;
      case K::press_button: input.press_button(a.name); break;
      case K::release_button: input.release_button(a.name); break;
      case K::set_axis: input.set_axis(a.name, a.value); break;
      case K::add_axis: input.add_axis(a.name, a.value); break;
      case K::release_all: input.release_all(); break;
      // Pointer, fullscreen, quit and controller actions are not played into Input, so the caller
      // has to handle them itself.
      default: break;
    }
  }
}

}  // namespace hollyfen
