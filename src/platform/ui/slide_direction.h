#pragma once
// Which way the value of a slider or scroll bar grows on screen.

#include <glm/glm.hpp>

#include "platform/ui/rect.h"

namespace hollyfen {

enum class SlideDirection { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

// 0 for the x axis, 1 for y.
[[nodiscard]] inline int slide_axis(SlideDirection d) {
  return d == SlideDirection::left_to_right || d == SlideDirection::right_to_left ? 0 : 1;
}
[[nodiscard]] inline bool slide_reversed(SlideDirection d) {
  return d == SlideDirection::right_to_left || d == SlideDirection::top_to_bottom;
}
// Where `p` lies along the direction inside `area`, 0 at the start and 1 at the end (not
// clamped); 0 for an area with no length.
[[nodiscard]] inline float slide_position(SlideDirection d, const Rect& area, glm::vec2 p) {
  const int a = slide_axis(d);
  const float len = area.size()[a];
  if (!(len > 0.0f)) return 0.0f;
  const float t = (p[a] - area.min()[a]) / len;
  return slide_reversed(d) ? 1.0f - t : t;
}

}  // namespace hollyfen
