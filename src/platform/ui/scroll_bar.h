#pragma once
// ScrollBar: a value from 0 to 1 shown by a handle whose length is `size` (a fraction of the
// bar). Used as a volume bar or to scroll a list.
//
// set_value runs onValueChanged with the new value when it changed; set_value_without_notify
// only stores it. Writing the field directly clamps but notifies no one.
// handleRect is anchored to cover [value * (1 - size), value * (1 - size) + size] of its
// parent along `direction`; the pointer maps to the value across that parent (else across
// the bar's own rectangle), with the handle centred on the pointer.

#include <nlohmann/json_fwd.hpp>

#include "platform/data/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/fraction.h"
#include "platform/ui/slide_direction.h"

namespace hollyfen {

class RectLayout;

class ScrollBar : public Behaviour {
 public:
  Fraction value = 0.0f;
  Fraction size = 0.2f;
  bool interactable = true;
  SlideDirection direction = SlideDirection::left_to_right;
  Ref<RectLayout> handleRect;
  Event onValueChanged;  // argument: the new value

  void set_value(float v);
  void set_value_without_notify(float v);
  [[nodiscard]] float value_at(glm::vec2 p) const;
  [[nodiscard]] bool pressable() const;
  void refresh_visuals();

  void awake() override;
  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
