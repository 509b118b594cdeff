#pragma once
// Toggle: an on/off switch. A click flips isOn and runs onValueChanged with the new state as
// the argument (1 on, 0 off) for bound operations that take one. Setting the state from code
// with set_is_on runs onValueChanged too when the state changes (a settings panel that shows
// the stored value at start therefore also hears about it); set_is_on_without_notify does not.
// `graphic` is the check mark: it is drawn only while isOn.

#include <nlohmann/json_fwd.hpp>

#include "platform/data/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Image;

class Toggle : public Behaviour {
 public:
  bool isOn = true;
  bool interactable = true;
  Ref<Image> graphic;
  Event onValueChanged;

  void set_is_on(bool on);
  void set_is_on_without_notify(bool on) { isOn = on; }
  // Presses it as a player would, through Ui::click.
  bool click();
  [[nodiscard]] bool pressable() const;

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
