/*
 * Leaves presses and the pressable test to the Ui service, finds the image to tint, and reports
 * the button's state as JSON.
 */
#include "platform/ui/button.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Button, interactable, targetGraphic, normalColor, pressedColor, disabledColor,
                   onClick);

bool Button::click() { return runtime().service<Ui>().click(object()); }

bool Button::pressable() const { return Ui::why_not_pressable(object()) == nullptr; }

Image* Button::graphic() const {
  // The result can still be null: a targetGraphic that yields nothing falls back to an object that
  // may have no Image.
  if (Image* i = targetGraphic.try_get()) return i;
  return get_component<Image>();
}

void Button::dump_state(nlohmann::json& out) const {
  const Rect r = RectLayout::frame_of(object()).canvas_rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["pressable"] = pressable();
  out["listeners"] = onClick.listener_count();
}

}  // namespace hollyfen
