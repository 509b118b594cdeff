#pragma once
// From device events to the touch-input rig, as a pure function of an SDL event and what the
// mapping remembers, so the whole table is tested without a window:
//
//   W A S D, arrow keys       axes "Horizontal" / "Vertical" (opposite keys cancel out), while
//                             the movement controls are shown (set_movement_shown)
//   Space                     button "Jump" (and the key)
//   Shift (either)            button "Sprint" (and the key)
//   Left Ctrl, left mouse     button "Fire1"
//   Escape                    key escape: the phone's back key
//   other keys the rig knows  the key (N and L are the game's test shortcuts)
//   mouse motion, right button held   axes "Mouse X" / "Mouse Y" (up is positive)
//   left mouse, each finger    an interface pointer (down, move, up), in window pixels: the
//                             mouse is pointer 0, fingers get 1, 2, ... while they touch
//   game controller           left stick and d-pad: Horizontal / Vertical; right stick: look
//                             (per frame, see look_actions); A: Jump; B, Back, Start: Escape;
//                             X: Fire1; left shoulder or left-stick click: Sprint
//   F11                       fullscreen on / off
//   window loses focus        everything released
//
// Touch: SDL also reports each touch as a synthetic mouse event (and, where asked to, each
// mouse press as a synthetic touch); those are dropped so a tap presses once, and fingers
// drive their pointers themselves. Several fingers at once are
// several pointers (a thumb on the joystick, the other on the look pad); a finger's id is the
// smallest one free when it lands, so ids stay small and are reused.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL_events.h>
#include <glm/glm.hpp>

#include "platform/input/key.h"

namespace hollyfen {

class Input;

struct DeviceAction {
  enum class Kind {
    press_key,
    release_key,
    press_button,
    release_button,
    set_axis,
    add_axis,
    release_all,
    pointer_down,  // `point` in window pixels
    pointer_move,
    pointer_up,
    toggle_fullscreen,
    open_controller,   // `device`: the joystick device index
    close_controller,  // `device`: the instance id
    quit,
  };
  Kind kind = Kind::quit;
  Key key = Key::escape;
  std::string name;  // button or axis
  float value = 0.0f;
  glm::vec2 point{0.0f};
  int device = 0;
  int pointer = 0;  // pointer actions: which pointer (0 the mouse, 1... fingers)

  friend bool operator==(const DeviceAction&, const DeviceAction&) = default;
};

// What the mapping remembers from one event to the next.
struct InputMapState {
  float mouse_sensitivity = 0.1f;  // axis units per pixel of mouse motion
  float stick_dead_zone = 0.2f;    // of full deflection
  float look_speed = 12.0f;        // axis units per second at full right-stick deflection
  bool look_held = false;          // right mouse button
  bool pointer_held = false;       // the mouse's pointer (0) is down
  // Fingers down, by touch device and finger id, and the pointer each one drives.
  std::map<std::pair<int64_t, int64_t>, int> fingers;
  // Direction keys held: left, right, down, up (WASD and arrows count separately).
  bool keys_left[2] = {false, false};
  bool keys_right[2] = {false, false};
  bool keys_down[2] = {false, false};
  bool keys_up[2] = {false, false};
  glm::vec2 left_stick{0.0f};
  glm::vec2 right_stick{0.0f};
  glm::ivec2 dpad{0};
  // The keys, the left stick and the d-pad walk only while the game shows a way to move (the
  // on-screen stick or the car's controls): they write the same axes as the stick, which the
  // game hides in talks and shops.
  bool movement_shown = true;
  float horizontal = 0.0f;  // last written, to write only changes
  float vertical = 0.0f;
  // Which physical inputs hold each rig button or key ("Jump", "key:escape"), one bit each, so
  // letting go of Space does not release a Jump the gamepad still holds.
  std::map<std::string, unsigned> holders;
};

// `window_w` × `window_h`: the window's size in the units of mouse events (finger positions
// come normalised and are scaled to it).
[[nodiscard]] std::vector<DeviceAction> map_event(const SDL_Event& event, InputMapState& state,
                                                  int window_w, int window_h);
// Once a frame, before the frame's events: whether the movement controls are shown now. The
// axes follow at once (held keys stop walking while hidden and walk again when shown).
[[nodiscard]] std::vector<DeviceAction> set_movement_shown(InputMapState& state, bool shown);
// Once a frame of `dt` seconds: the right stick's look movement.
[[nodiscard]] std::vector<DeviceAction> look_actions(const InputMapState& state, float dt);
// The rig's key for an SDL scancode, if it has one.
[[nodiscard]] std::optional<Key> key_for_scancode(SDL_Scancode code);

// Sends the rig's part of `actions` to `input` (pointer, window and controller actions are the
// client's own).
void apply_to_input(const std::vector<DeviceAction>& actions, Input& input);

}  // namespace hollyfen
