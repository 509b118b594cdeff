#pragma once
// Slider: a value between minValue and maxValue that the player drags.
//
// set_value clamps (and rounds with wholeNumbers), then runs onValueChanged with the new value
// when it changed; set_value_without_notify only stores it. Write the value through them: a
// value written straight into the field is taken as it is until the next set. onRelease runs
// when the player lets go of the slider (controls that spring back to the middle bind it).
//
// Its look: fillRect (the bar) has its anchors stretched from the start to the value, and
// handleRect (the knob) is anchored at the value, along `direction`. The pointer maps to the
// value across the handle's parent rectangle (else the fill's parent, else the slider's own).

#include <nlohmann/json_fwd.hpp>

#include "platform/data/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/slide_direction.h"

namespace hollyfen {

class RectLayout;

class Slider : public Behaviour {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  SlideDirection direction = SlideDirection::left_to_right;
  Ref<RectLayout> fillRect;
  Ref<RectLayout> handleRect;
  Event onValueChanged;  // argument: the new value
  Event onRelease;

  void set_value(float v);
  void set_value_without_notify(float v);
  // 0 at minValue, 1 at maxValue.
  [[nodiscard]] float normalized_value() const;
  void set_normalized_value(float t);
  // The value `v` would be stored as.
  [[nodiscard]] float clamp_value(float v) const;
  // The value under a pointer at `p` (reference pixels).
  [[nodiscard]] float value_at(glm::vec2 p) const;
  [[nodiscard]] bool pressable() const;
  // Moves fill and handle to the current value.
  void refresh_visuals();

  void awake() override;
  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
