/*
 * Works out where an image lies, which part of it a straight fill shows, and whether it is drawn.
 * The rectangle is asked of the layout on each call, not stored here. Visibility and opacity join
 * the image's own colour and fill with what Ui reports for its object.
 */
#include "platform/ui/image.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_ENUM(FillMethod, none, horizontal, vertical, radial360);
HOLLYFEN_COMPONENT(Image, sprite, color, fillAmount, fillMethod, fillOrigin, fillClockwise,
                   raycastTarget);
HOLLYFEN_LINT(Image, [](const Image& i, LintReport& r) {
  const int origins = i.fillMethod == FillMethod::radial360 ? 4 : 2;
  if (i.fillMethod != FillMethod::none && (i.fillOrigin < 0 || i.fillOrigin >= origins)) {
    r.problem("fillOrigin", "fillOrigin must be from 0 to " + std::to_string(origins - 1) +
                                " for this fill method");
  }
});

Rect Image::rect() const { return RectLayout::frame_of(object()).canvas_rect(); }

Rect Image::filled_part(const Rect& whole, FillMethod method, int origin, float amount) {
  Rect r = whole;
  switch (method) {
    case FillMethod::horizontal:
      r.width = whole.width * amount;
      // Keeps the right edge in place, using the width already cut: x 100, width 200 and amount
      // 0.25 give width 50 and x 250.
      if (origin == 1) r.x = whole.x + whole.width - r.width;
      break;
    case FillMethod::vertical:
      r.height = whole.height * amount;
      if (origin == 1) r.y = whole.y + whole.height - r.height;
      break;
    case FillMethod::none:
    case FillMethod::radial360: break;
  }
  return r;
}

Rect Image::filled_rect() const { return filled_part(rect(), fillMethod, fillOrigin, fillAmount); }

bool Image::visible() const {
  if (!is_active_and_enabled() || color.a <= 0.0f) return false;
  // The amount counts only when a fill method is set: with none, an amount of 0 still shows the
  // whole image.
  if (fillMethod != FillMethod::none && fillAmount <= 0.0f) return false;
  return Ui::shown(object());
}

void Image::dump_state(nlohmann::json& out) const {
  const Rect r = rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["visible"] = visible();
  out["effective_alpha"] = Ui::drawn_alpha(object()) * color.a;
}

}  // namespace hollyfen
