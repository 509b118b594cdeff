/*
 * Keeps a bar's value and its handle's anchors in step. The setters store a value and re-anchor
 * the handle, while value_at turns a pointer position back into a value without storing it; during
 * a drag Ui calls value_at and then set_value.
 */
#include "platform/ui/scroll_bar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ScrollBar, value, size, interactable, direction, handleRect, onValueChanged);

void ScrollBar::set_value_without_notify(float v) {
  value = v;
  refresh_visuals();
}

void ScrollBar::set_value(float v) {
  const float before = value;
  set_value_without_notify(v);
  // The stored value is compared, not v, so pushing past an end that is already reached notifies
  // no one.
  if (value == before) return;
  const OperationArg arg = OperationArg::of_number(value);
  onValueChanged.invoke(runtime(), this, &arg);
}

float ScrollBar::value_at(glm::vec2 p) const {
  const RectLayout* h = handleRect.try_get();
  const Transform* parent = h ? h->object().transform().parent() : nullptr;
  const RectLayout* track = parent ? parent->object().get_component<RectLayout>() : nullptr;
  const Rect area = track ? track->rect() : RectLayout::frame_of(object()).canvas_rect();
  const float travel = 1.0f - size;
  // A handle as long as the bar cannot move: the value stays.
  if (travel <= 0.0f) return value;
  const float t = slide_position(direction, area, p);
  // With size 0.2, a pointer at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5, and one at 0.1 or less gives 0.
  return std::clamp((t - size * 0.5f) / travel, 0.0f, 1.0f);
}

bool ScrollBar::pressable() const { return Ui::why_not_pressable(object()) == nullptr; }

void ScrollBar::refresh_visuals() {
  RectLayout* h = handleRect.try_get();
  if (!h) return;
  const int a = slide_axis(direction);
  float lo = value * (1.0f - size);
  float hi = lo + size;
  // Mirrors the span: value 0.25 with size 0.2 covers 0.2..0.4 forwards and 0.6..0.8 reversed.
  if (slide_reversed(direction)) {
    const float l = 1.0f - hi;
    hi = 1.0f - lo;
    lo = l;
  }
  h->anchorMin = {0.0f, 0.0f};
  h->anchorMax = {1.0f, 1.0f};
  h->anchorMin[a] = lo;
  h->anchorMax[a] = hi;
}

void ScrollBar::awake() { refresh_visuals(); }

void ScrollBar::dump_state(nlohmann::json& out) const {
  const Rect r = RectLayout::frame_of(object()).canvas_rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["pressable"] = pressable();
}

}  // namespace hollyfen
