#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/fault.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_ENUM(SlideDirection, left_to_right, right_to_left, bottom_to_top, top_to_bottom);
HOLLYFEN_COMPONENT(Slider, minValue, maxValue, value, wholeNumbers, interactable, direction,
                   fillRect, handleRect, onValueChanged, onRelease);
HOLLYFEN_LINT(Slider, [](const Slider& s, LintReport& r) {
  if (s.maxValue < s.minValue) r.problem("maxValue", "maxValue is below minValue");
});

float Slider::clamp_value(float v) const {
  if (!std::isfinite(v)) throw Fault("non-finite slider value");
  // Bounds the wrong way round still give a usable range rather than undefined clamping.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  // Rounding first keeps a whole-number value inside bounds that are not whole numbers
  // themselves (the nearest whole number may lie outside them; then the bound wins).
  if (wholeNumbers) v = std::round(v);
  return std::clamp(v, lo, hi);
}

void Slider::set_value_without_notify(float v) {
  value = clamp_value(v);
  refresh_visuals();
}

void Slider::set_value(float v) {
  const float before = value;
  set_value_without_notify(v);
  if (value == before) return;
  const OperationArg arg = OperationArg::of_number(value);
  onValueChanged.invoke(runtime(), this, &arg);
}

float Slider::normalized_value() const {
  const float range = maxValue - minValue;
  if (range == 0.0f) return 0.0f;
  return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) { set_value(minValue + (maxValue - minValue) * t); }

namespace {

// The rectangle a part of the slider moves in: the part's parent.
const RectLayout* track_of(const Ref<RectLayout>& part) {
  const RectLayout* p = part.try_get();
  const Transform* parent = p ? p->object().transform().parent() : nullptr;
  return parent ? parent->object().get_component<RectLayout>() : nullptr;
}

}  // namespace

float Slider::value_at(glm::vec2 p) const {
  const RectLayout* track = track_of(handleRect);
  if (!track) track = track_of(fillRect);
  const Rect area = track ? track->rect() : RectLayout::frame_of(object()).canvas_rect();
  const float t = std::clamp(slide_position(direction, area, p), 0.0f, 1.0f);
  return clamp_value(minValue + (maxValue - minValue) * t);
}

bool Slider::pressable() const { return Ui::why_not_pressable(object()) == nullptr; }

void Slider::refresh_visuals() {
  const float t = normalized_value();
  const int a = slide_axis(direction);
  const bool rev = slide_reversed(direction);
  if (RectLayout* f = fillRect.try_get()) {
    f->anchorMin = {0.0f, 0.0f};
    f->anchorMax = {1.0f, 1.0f};
    f->anchorMin[a] = rev ? 1.0f - t : 0.0f;
    f->anchorMax[a] = rev ? 1.0f : t;
  }
  if (RectLayout* h = handleRect.try_get()) {
    h->anchorMin = {0.0f, 0.0f};
    h->anchorMax = {1.0f, 1.0f};
    h->anchorMin[a] = h->anchorMax[a] = rev ? 1.0f - t : t;
  }
}

void Slider::awake() {
  // A value out of range in the scene shows as the nearest value the slider can hold.
  set_value_without_notify(value);
}

void Slider::dump_state(nlohmann::json& out) const {
  const Rect r = RectLayout::frame_of(object()).canvas_rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["pressable"] = pressable();
  out["normalized_value"] = normalized_value();
}

}  // namespace hollyfen
