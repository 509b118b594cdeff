#pragma once
// A 2D trigger area that lights up the buttons inside it: while a 2D collider tagged "Btn" is
// in the area, the bool "On" of that button's animation controller is true.

#include "platform/scene/component.h"

namespace hollyfen {

class ButtonRange : public Behaviour {
 public:
  void on_trigger_stay_2d(Collider2D& other) override;
  void on_trigger_exit_2d(Collider2D& other) override;
};

}  // namespace hollyfen
