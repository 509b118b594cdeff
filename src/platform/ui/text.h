#pragma once
// Text: a UTF-8 string drawn in the element's rectangle. fontSize is in reference pixels.
// With wrap, lines break at spaces to fit the width; without it a line runs past the edge.
// raycastTarget as for images: a label catches the pointer for the button it belongs to.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace hollyfen {

enum class TextAlignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right,
};

class Text : public Behaviour {
 public:
  std::string text;   // UTF-8
  int fontSize = 14;  // reference pixels
  Color color{0.2f, 0.2f, 0.2f, 1.0f};
  TextAlignment alignment = TextAlignment::upper_left;
  bool wrap = true;
  bool raycastTarget = true;

  [[nodiscard]] Rect rect() const;
  // Drawn by the client now: active, enabled, on an enabled canvas, opaque enough, not empty.
  [[nodiscard]] bool visible() const;

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
