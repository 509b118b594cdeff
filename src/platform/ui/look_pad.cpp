/*
 * Turns the movement of a held pointer into look-axis input. press records the owner and a
 * starting point, drag feeds in the difference from the last finite point, and release or
 * disabling clears the owner, after which drag answers false.
 */
#include "platform/ui/look_pad.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/input/input.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(LookPad, sensitivity);

bool LookPad::press(int pointer, glm::vec2 point) {
  if (pointer_ || !is_active_and_enabled()) return false;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  pointer_ = pointer;
  last_ = point;
  return true;
}

bool LookPad::drag(int pointer, glm::vec2 point) {
  if (!pointer_ || *pointer_ != pointer) return false;
  // The hold survives and last_ stays put, so the next finite point adds the whole distance moved
  // meanwhile.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return true;  // off the picture
  const glm::vec2 delta = point - last_;
  last_ = point;
  if (delta.x != 0.0f) input().add_axis("Mouse X", delta.x * sensitivity);
  if (delta.y != 0.0f) input().add_axis("Mouse Y", delta.y * sensitivity);
  return true;
}

void LookPad::release(int pointer) {
  if (pointer_ && *pointer_ == pointer) pointer_.reset();
}

void LookPad::on_disable() { pointer_.reset(); }

void LookPad::dump_state(nlohmann::json& out) const { out["held"] = held(); }

}  // namespace hollyfen
