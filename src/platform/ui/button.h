#pragma once
// Button: pressed by a click (Ui::click, the pointer in the client, the autoplay bot) when it
// is visible and pressable; then it becomes the current selection and runs onClick: the calls
// bound in the scene in order, then the listeners added at run time.
//
// Its look: targetGraphic (the Image on the same object when left empty) is tinted by
// normalColor, pressedColor while the pointer holds it, disabledColor while it cannot be
// pressed. The tint multiplies the image's own colour.

#include <nlohmann/json_fwd.hpp>

#include "platform/data/event.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Image;

class Button : public Behaviour {
 public:
  bool interactable = true;
  Ref<Image> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Event onClick;

  // Presses it as a player would, through Ui::click: nothing happens (false) when it is hidden
  // or not pressable.
  bool click();
  // Whether a click would press it now (visibility and every interactable flag on the way).
  [[nodiscard]] bool pressable() const;
  // The image the state colours tint: targetGraphic, else the Image on this object.
  [[nodiscard]] Image* graphic() const;

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
