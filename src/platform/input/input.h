#pragma once
// The touch-input rig: the named axes, buttons and keys the game reads, reached as
// runtime.service<Input>().
//
//   axes     "Horizontal", "Vertical"  the stick, each clamped to -1..1; a value stays until a
//                                      source sets it again
//            "Mouse X", "Mouse Y"      the look pad or mouse: movement since the last frame;
//                                      back to 0 every frame unless a source sets it again
//   buttons  "Jump", "Sprint", "Fire1" held / pressed this frame / released this frame
//   keys     Key (key.h)               held / went down this frame / went up this frame
//
// Names are case-sensitive. An unknown name reads 0 or false, and writing it does nothing; each
// unknown name is logged once.
//
// Sources (the client's devices and on-screen stick, scripted input, tests) write at any time
// through set_axis / add_axis, press_* / release_*; a source that knows its whole state each
// frame (the on-screen stick) adds it with contribute_axis from its add_source poll instead, so
// it sums with the keys and the pad rather than replacing what they set. What the game reads is
// sampled once per frame, at frame start, so every component sees the same values for the whole
// frame; a value written during a frame is read from the next one.
//
// Edges are never lost: each press and each release is reported in a frame of its own, one
// per frame, in the order they happened. A press and a release between two frames therefore
// give a frame with the control held and pressed-down, then a frame with it released-up, so a
// quick tap is seen both by code that tests "held" and by code that tests "pressed this
// frame". Pressed-down and released-up each last exactly one frame.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

class Input : public Service {
 public:
  explicit Input(Runtime& runtime);

  // The rig's names.
  [[nodiscard]] static bool has_axis(std::string_view name);
  [[nodiscard]] static bool is_stick_axis(std::string_view name);  // Horizontal, Vertical
  [[nodiscard]] static bool has_button(std::string_view name);

  // --- What the game reads (this frame's sample) -------------------------------------
  [[nodiscard]] float get_axis(std::string_view name) const;
  [[nodiscard]] bool get_button(std::string_view name) const;
  [[nodiscard]] bool get_button_down(std::string_view name) const;
  [[nodiscard]] bool get_button_up(std::string_view name) const;
  [[nodiscard]] bool get_key(Key key) const;
  [[nodiscard]] bool get_key_down(Key key) const;
  [[nodiscard]] bool get_key_up(Key key) const;

  // --- What sources write (read from the next sample) --------------------------------
  // Horizontal and Vertical are clamped to -1..1; a value that is not finite counts as 0.
  void set_axis(std::string_view name, float value);
  // Adds to what was written since the last sample (mouse motion arrives in many events).
  void add_axis(std::string_view name, float delta);
  // Adds `value` on top of the axis for the next sample only: the other sources' value is left
  // as it is, and stick axes are clamped to -1..1 after the sum. A value that is not finite is
  // ignored.
  void contribute_axis(std::string_view name, float value);
  // Pressing what is already held, or releasing what is not, does nothing.
  void press_button(std::string_view name);
  void release_button(std::string_view name);
  void press_key(Key key);
  void release_key(Key key);
  // Releases every button and key and centres every axis (the window lost focus).
  void release_all();

  // Called at frame start, in the order added, just before the sample; a script applies its
  // due events here so they are read in the same frame. The id removes it again.
  int add_source(std::function<void()> poll);
  void remove_source(int id);

 private:
  // The frame-start work: sources, then this frame's values.
  void sample();

  static constexpr int kAxisCount = 4;  // Horizontal, Vertical, Mouse X, Mouse Y
  static constexpr int kButtonCount = 3;

  // One button or key.
  struct Control {
    bool live = false;              // the state sources last set
    std::vector<bool> transitions;  // not yet reported, oldest first; true = press
    bool held = false;              // this frame's sample
    bool down = false;
    bool up = false;
    void press();
    void release();
    void sample();
  };

  struct Axis {
    float pending = 0.0f;
    float contributed = 0.0f;  // contribute_axis, for the next sample only
    float value = 0.0f;
  };

  [[nodiscard]] int axis_index(std::string_view name) const;
  [[nodiscard]] const Control* button(std::string_view name) const;
  [[nodiscard]] Control* button(std::string_view name);
  [[nodiscard]] static size_t key_index(Key key);
  void warn_unknown(std::string_view what, std::string_view name) const;

  Runtime& runtime_;
  std::array<Axis, kAxisCount> axes_{};
  std::array<Control, kButtonCount> buttons_{};
  std::array<Control, kKeyCount> keys_{};
  std::vector<std::pair<int, std::function<void()>>> sources_;  // removed ones: null function
  int next_source_id_ = 1;
  bool polling_ = false;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace hollyfen
