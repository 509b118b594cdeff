#pragma once
// A place where walking family members vanish (a door they go out by, a car they get into):
// whoever tagged "OtherPlayers" enters the volume is deactivated. The player is not affected.

#include "platform/scene/component.h"

namespace hollyfen {

class HideMe : public Behaviour {
 public:
  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
