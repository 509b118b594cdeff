/*
 * Answers where a text lies and whether it is drawn, combining its own fields with the layout from
 * RectLayout and the canvas and group state from Ui.
 */
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_ENUM(TextAlignment, upper_left, upper_center, upper_right, middle_left, middle_center,
              middle_right, lower_left, lower_center, lower_right);
HOLLYFEN_COMPONENT(Text, text, fontSize, color, alignment, wrap, raycastTarget);

Rect Text::rect() const { return RectLayout::frame_of(object()).canvas_rect(); }

bool Text::visible() const {
  if (!is_active_and_enabled() || text.empty() || color.a <= 0.0f) return false;
  return Ui::shown(object());
}

void Text::dump_state(nlohmann::json& out) const {
  const Rect r = rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["visible"] = visible();
  // Depends on the object and the colour only, so an empty or disabled text can report an alpha
  // above 0 beside visible false.
  out["effective_alpha"] = Ui::drawn_alpha(object()) * color.a;
}

}  // namespace hollyfen
