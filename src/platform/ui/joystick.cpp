#include "platform/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/ui/rect_layout.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Joystick, knob, movementRange);

namespace {

// The smaller of a frame's two scales: what a length on the element becomes on the canvas.
float length_scale(const LayoutFrame& f) {
  return std::min(std::abs(f.scale.x), std::abs(f.scale.y));
}

}  // namespace

glm::vec2 Joystick::center() const { return RectLayout::frame_of(object()).canvas_rect().center(); }

float Joystick::range() const {
  const LayoutFrame f = RectLayout::frame_of(object());
  if (movementRange > 0.0f) return movementRange * length_scale(f);
  const Rect r = f.canvas_rect();
  return std::min(r.width, r.height) * 0.5f;
}

bool Joystick::press(int pointer, glm::vec2 point) {
  if (pointer_ || !is_active_and_enabled()) return false;
  pointer_ = pointer;
  if (const RectLayout* k = knob.try_get()) knob_rest_ = k->anchoredPosition;
  // The rig reads the stick at the start of each frame, in the same frame as the keys.
  source_ = input().add_source([this] {
    input().contribute_axis("Horizontal", value_.x);
    input().contribute_axis("Vertical", value_.y);
  });
  return drag(pointer, point);
}

bool Joystick::drag(int pointer, glm::vec2 point) {
  if (!pointer_ || *pointer_ != pointer) return false;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return true;  // off the picture: stay
  const float r = range();
  glm::vec2 offset = point - center();
  const float length = glm::length(offset);
  if (r <= 0.0f) {
    offset = glm::vec2(0.0f);  // a stick with no area cannot be deflected
  } else if (length > r) {
    offset *= r / length;
  }
  value_ = r > 0.0f ? offset / r : glm::vec2(0.0f);
  if (RectLayout* k = knob.try_get()) {
    // The offset is in canvas pixels; the knob is placed in its parent's layout space.
    const Transform* parent = k->object().transform().parent();
    const glm::vec2 scale = parent ? RectLayout::frame_of(parent->object()).scale : glm::vec2(1.0f);
    if (scale.x != 0.0f && scale.y != 0.0f) k->anchoredPosition = knob_rest_ + offset / scale;
  }
  return true;
}

void Joystick::release(int pointer) {
  if (pointer_ && *pointer_ == pointer) let_go();
}

void Joystick::on_disable() { let_go(); }

void Joystick::let_go() {
  if (!pointer_) return;
  pointer_.reset();
  value_ = glm::vec2(0.0f);
  if (RectLayout* k = knob.try_get()) k->anchoredPosition = knob_rest_;
  if (source_) input().remove_source(source_);
  source_ = 0;
}

void Joystick::dump_state(nlohmann::json& out) const {
  out["held"] = held();
  out["value"] = {value_.x, value_.y};
}

}  // namespace hollyfen
