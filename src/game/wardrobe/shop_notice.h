#pragma once
// The clothes shop's refusal: a buy button stays on screen but cannot be pressed when the coins
// do not cover the garment, which alone says nothing to the player. This shows a note beside it
// for exactly that time (the button shown and not pressable).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Button;

class ShopNotice : public Behaviour {
 public:
  Ref<Button> BuyButton;
  Ref<SceneObject> Note;  // "Not enough coins" text

  void late_update() override;
};

}  // namespace hollyfen
