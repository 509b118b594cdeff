#pragma once
// A shop door, open ("OpenDoor") while the player or a family member stands at it.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class ShoppingDoor : public Behaviour {
 public:
  Ref<SceneObject> Door;  // carries the door's animation controller

  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;
};

}  // namespace hollyfen
