#pragma once
// A slider-driven walking control: the control's value (0..1, centre 0.5) drives the walk,
// back and run parameters of a character's animation controller, with W and S as a second
// source; a button toggles walking and running.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class PlayerControl : public Behaviour {
 public:
  Ref<Transform> CurrentPlayer;  // the character whose animation controller it drives

  void late_update() override;

  void RunFast();
  void abc();
};

}  // namespace hollyfen
