#pragma once
// LookPad: an area of the screen (usually the right half, behind the action buttons) that
// turns the camera: while a pointer holds it, each move of the pointer adds its distance times
// `sensitivity` to the input rig's "Mouse X" and "Mouse Y" (right and up are positive), which
// are movement per frame and read 0 in frames without a drag. Buttons drawn over the pad take
// their own presses (the topmost element under a pointer gets it), so the pad only sees
// pointers that land on its free part.
//
// Its area is the object's rectangle: an Image (a fully transparent one is enough) or no
// graphic at all. The pointer that went down on it keeps it until it goes up; a second pointer
// on the pad does nothing while the first holds it. Deactivating it lets go.

#include <optional>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"

namespace hollyfen {

class LookPad : public Behaviour {
 public:
  // Axis units per reference pixel of drag. The mouse gives 0.1 per window pixel, so on a
  // 1080-line screen the default turns the camera as far as the same movement of the mouse.
  float sensitivity = 0.1f;

  // Pointer events, in reference pixels of the pad's canvas (same rules as Joystick).
  bool press(int pointer, glm::vec2 point);
  bool drag(int pointer, glm::vec2 point);
  void release(int pointer);
  [[nodiscard]] bool held() const { return pointer_.has_value(); }

  void on_disable() override;
  void dump_state(nlohmann::json& out) const override;

 private:
  std::optional<int> pointer_;
  glm::vec2 last_{0.0f};
};

}  // namespace hollyfen
