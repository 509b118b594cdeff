/*
 * Buffers what input sources write and turns it into one stable sample per frame. Writers change
 * pending axis values or queue press and release edges on a Control, while the getters read just
 * the sampled fields. The constructor hooks sample() to the frame start, where the sources are
 * polled first and the axes, buttons and keys are sampled after them, so a poll's writes are read
 * in the same frame. Names resolve to array indexes, and an unknown one ends in a logged fallback.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hollyfen {

namespace {

// The position of a name is its index in axes_, and is_stick takes the first two as the sticks, so
// the order matters.
constexpr std::array<std::string_view, 4> kAxisNames = {"Horizontal", "Vertical", "Mouse X",
                                                        "Mouse Y"};
constexpr std::array<std::string_view, 3> kButtonNames = {"Jump", "Sprint", "Fire1"};

// The stick axes keep their value between writes; the look axes are per-frame movement.
constexpr bool is_stick(int axis) { return axis < 2; }

// A source that presses and releases faster than frames can show is throttled to this many
// unreported edges; the oldest press-and-release pairs go first.
constexpr size_t kMaxPendingTransitions = 16;

}  // namespace

// --- Control ------------------------------------------------------------------------------

void Input::Control::press() {
  // Compares with live, not held: held lags while edges wait in the queue, and a press after a
  // queued release must still be recorded.
  if (live) return;
  live = true;
  transitions.push_back(true);
}

void Input::Control::release() {
  if (!live) return;
  live = false;
  transitions.push_back(false);
}

void Input::Control::sample() {
  // The excess is rounded up to an even number: 17 waiting edges drop 2 and leave 15, and 18 drop
  // 2 and leave 16. An odd drop would put two equal edges in a row.
  if (transitions.size() > kMaxPendingTransitions) {
    // Dropping pairs keeps the edges alternating from the state last reported.
    const size_t excess = (transitions.size() - kMaxPendingTransitions + 1) / 2 * 2;
    transitions.erase(transitions.begin(),
                      transitions.begin() + static_cast<std::ptrdiff_t>(excess));
  }
  down = false;
  up = false;
  if (transitions.empty()) return;
  // One edge is taken per frame. With press and release queued, this frame gives held and down,
  // and the next gives up with held false.
  held = transitions.front();
  (held ? down : up) = true;
  transitions.erase(transitions.begin());
}

// --- Input --------------------------------------------------------------------------------

bool Input::has_axis(std::string_view name) {
  return std::find(kAxisNames.begin(), kAxisNames.end(), name) != kAxisNames.end();
}

bool Input::is_stick_axis(std::string_view name) {
  return name == kAxisNames[0] || name == kAxisNames[1];
}

bool Input::has_button(std::string_view name) {
  return std::find(kButtonNames.begin(), kButtonNames.end(), name) != kButtonNames.end();
}

// The hook captures a bare this, so the object must stay at its address for as long as the runtime
// can call it.
Input::Input(Runtime& runtime) : runtime_(runtime) {
  runtime_.add_frame_start_hook([this] { sample(); });
}

void Input::sample() {
  polling_ = true;
  // Index loop: a source may add another one while it runs.
  for (size_t i = 0; i < sources_.size(); ++i) {
    // A null function marks a source removed earlier in this same pass.
    if (sources_[i].second) {
      auto poll = sources_[i].second;  // a copy: the source may remove itself
      runtime_.guard(nullptr, "input source", poll);
    }
  }
  polling_ = false;
  // Sweeps out what remove_source could only mark while the loop was running.
  std::erase_if(sources_, [](const auto& s) { return !s.second; });

  for (int a = 0; a < kAxisCount; ++a) {
    Axis& axis = axes_[static_cast<size_t>(a)];
    axis.value = axis.pending + axis.contributed;
    // Clamping after the sum lets opposite inputs cancel: pending 1 with contributed -1 gives 0,
    // and 1 with 0.5 gives 1.
    if (is_stick(a)) axis.value = std::clamp(axis.value, -1.0f, 1.0f);
    axis.contributed = 0.0f;
    // Stick axes keep pending, so a held direction needs no rewrite. Look axes drop it, or one
    // mouse movement would repeat each frame.
    if (!is_stick(a)) axis.pending = 0.0f;
  }
  for (Control& b : buttons_) b.sample();
  for (Control& k : keys_) k.sample();
}

int Input::add_source(std::function<void()> poll) {
  const int id = next_source_id_++;
  sources_.emplace_back(id, std::move(poll));
  return id;
}

void Input::remove_source(int id) {
  for (auto& s : sources_) {
    // Erasing during a poll would shift later sources under the index loop in sample() and skip
    // one, so the entry is just cleared here. An id that is not found changes nothing.
    if (s.first == id) s.second = nullptr;
  }
  if (!polling_) std::erase_if(sources_, [](const auto& s) { return !s.second; });
}

void Input::warn_unknown(std::string_view what, std::string_view name) const {
  // The set's transparent comparison looks up the string_view without building a string; that
  // happens once, when the name is stored.
  if (warned_.contains(name)) return;
  warned_.emplace(name);
  runtime_.log().warnf("input: no {} named \"{}\"; it reads as {}", what, name,
                       what == "axis" ? "0" : "not pressed");
}

int Input::axis_index(std::string_view name) const {
  for (size_t i = 0; i < kAxisNames.size(); ++i) {
    if (kAxisNames[i] == name) return static_cast<int>(i);
  }
  warn_unknown("axis", name);
  return -1;
}

const Input::Control* Input::button(std::string_view name) const {
  for (size_t i = 0; i < kButtonNames.size(); ++i) {
    if (kButtonNames[i] == name) return &buttons_[i];
  }
  warn_unknown("button", name);
  return nullptr;
}

Input::Control* Input::button(std::string_view name) {
  // Reuses the const lookup. Casting const away is sound because this overload runs on a non-const
  // Input.
  return const_cast<Control*>(std::as_const(*this).button(name));
}

size_t Input::key_index(Key key) {
  const int i = static_cast<int>(key);
  // kKeyCount stands for "no such key"; callers must test for it before indexing keys_.
  return i >= 0 && i < kKeyCount ? static_cast<size_t>(i) : kKeyCount;
}

float Input::get_axis(std::string_view name) const {
  const int a = axis_index(name);
  return a < 0 ? 0.0f : axes_[static_cast<size_t>(a)].value;
}

bool Input::get_button(std::string_view name) const {
  const Control* b = button(name);
  return b && b->held;
}
bool Input::get_button_down(std::string_view name) const {
  const Control* b = button(name);
  return b && b->down;
}
bool Input::get_button_up(std::string_view name) const {
  const Control* b = button(name);
  return b && b->up;
}

bool Input::get_key(Key key) const {
  const size_t i = key_index(key);
  return i < kKeyCount && keys_[i].held;
}
bool Input::get_key_down(Key key) const {
  const size_t i = key_index(key);
  return i < kKeyCount && keys_[i].down;
}
bool Input::get_key_up(Key key) const {
  const size_t i = key_index(key);
  return i < kKeyCount && keys_[i].up;
}

void Input::set_axis(std::string_view name, float value) {
  const int a = axis_index(name);
  if (a < 0) return;
  if (!std::isfinite(value)) value = 0.0f;
  if (is_stick(a)) value = std::clamp(value, -1.0f, 1.0f);
  axes_[static_cast<size_t>(a)].pending = value;
}

void Input::add_axis(std::string_view name, float delta) {
  const int a = axis_index(name);
  if (a < 0) return;
  // Going through set_axis applies its rules to the sum: a stick at 0.8 plus 0.5 is stored as 1,
  // and a sum that is not finite is stored as 0.
  set_axis(name, axes_[static_cast<size_t>(a)].pending + delta);
}

void Input::contribute_axis(std::string_view name, float value) {
  const int a = axis_index(name);
  // One NaN would spoil the whole sum for the frame, so it is left out instead of being counted as
  // 0 over the others.
  if (a < 0 || !std::isfinite(value)) return;
  axes_[static_cast<size_t>(a)].contributed += value;
}

void Input::press_button(std::string_view name) {
  if (Control* b = button(name)) b->press();
}
void Input::release_button(std::string_view name) {
  if (Control* b = button(name)) b->release();
}
void Input::press_key(Key key) {
  if (const size_t i = key_index(key); i < kKeyCount) keys_[i].press();
}
void Input::release_key(Key key) {
  if (const size_t i = key_index(key); i < kKeyCount) keys_[i].release();
}

void Input::release_all() {
  // Releases are queued like any other, so edges already waiting are still reported first and held
  // may stay true for some frames.
  for (Control& b : buttons_) b.release();
  for (Control& k : keys_) k.release();
  for (Axis& a : axes_) a.pending = a.contributed = 0.0f;
}

}  // namespace hollyfen
