/*
 * Holds an on/off state and notifies listeners when set_is_on changes it. A click goes through Ui,
 * which may refuse it, and comes back to set_is_on with the opposite state.
 */
#include "platform/ui/toggle.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Toggle, isOn, interactable, graphic, onValueChanged);

void Toggle::set_is_on(bool on) {
  if (isOn == on) return;
  // Stored before the event runs, so a listener reads the new state, and one that sets the same
  // state again returns at once.
  isOn = on;
  const OperationArg value = OperationArg::of_int(on ? 1 : 0);
  onValueChanged.invoke(runtime(), this, &value);
}

bool Toggle::click() { return runtime().service<Ui>().click(object()); }

bool Toggle::pressable() const { return Ui::why_not_pressable(object()) == nullptr; }

void Toggle::dump_state(nlohmann::json& out) const {
  const Rect r = RectLayout::frame_of(object()).canvas_rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["pressable"] = pressable();
}

}  // namespace hollyfen
