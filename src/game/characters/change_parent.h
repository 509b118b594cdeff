#pragma once
// Hands one awaited object over to a new parent when it enters the trigger volume (a bag put
// into the car, a child picked up), keeping where it is in the world.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class ChangeParent : public Behaviour {
 public:
  Ref<Transform> TheObj;     // the object awaited
  Ref<Transform> TheParent;  // its new parent

  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
