#pragma once
// The 0..1 value of the interface control on an object, a scroll bar or a slider, for the
// controls that spring back to the middle.

#include "platform/scene/scene_object.h"

namespace hollyfen {

// The control's value, 0..1 (a slider's normalised value); MissingReference without one.
[[nodiscard]] float control_value(const SceneObject& object);
// Puts the control back to `value` (0..1), telling its listeners.
void set_control_value(SceneObject& object, float value);

}  // namespace hollyfen
