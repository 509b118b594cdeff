#pragma once
// Joystick: the on-screen stick. While a pointer (the mouse or a finger) holds it, its offset
// from the joystick's centre sets the input rig's "Horizontal" and "Vertical" axes, -1..1 each:
// full deflection at `movementRange` from the centre, and the offset is held inside that circle,
// so a drag beyond it pushes as far as the rim and no further. The knob follows the pointer
// (clamped the same way) and snaps back when it is let go; the axes are back to 0 from that
// frame on. The stick adds to what the keys and a gamepad set (Input::contribute_axis), so
// either way of walking works with the other.
//
// Laid out like any element: the object's rectangle is the stick's area (usually a ring Image,
// which is what pointers hit); `knob` is a child image. Deactivating the object or disabling
// the component while it is held lets go of it. Pressed through the Ui service's pointer
// handling: the pointer that went down on it keeps it until it goes up, and other pointers do
// not take it over.

#include <optional>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class RectLayout;

class Joystick : public Behaviour {
 public:
  Ref<RectLayout> knob;        // moves with the pointer (its anchoredPosition); empty: none
  float movementRange = 0.0f;  // reference pixels from the centre to full deflection;
                               // 0 or less: half the smaller side of the joystick's rectangle

  // Pointer events, in reference pixels of the joystick's canvas. press takes the stick for
  // `pointer` unless another pointer holds it or it is not active and enabled; drag and
  // release do something only for the pointer that holds it (drag returns false otherwise).
  bool press(int pointer, glm::vec2 point);
  bool drag(int pointer, glm::vec2 point);
  void release(int pointer);

  [[nodiscard]] bool held() const { return pointer_.has_value(); }
  // Deflection now: x right, y up, inside the unit circle; (0, 0) while not held.
  [[nodiscard]] glm::vec2 value() const { return value_; }
  // The centre and the full-deflection radius on the canvas, in reference pixels.
  [[nodiscard]] glm::vec2 center() const;
  [[nodiscard]] float range() const;

  void on_disable() override;
  void dump_state(nlohmann::json& out) const override;

 private:
  void let_go();

  std::optional<int> pointer_;
  glm::vec2 value_{0.0f};
  glm::vec2 knob_rest_{0.0f};  // the knob's anchoredPosition when the stick was taken
  int source_ = 0;             // the input source feeding the axes while held
};

}  // namespace hollyfen
