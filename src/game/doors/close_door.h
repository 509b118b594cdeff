#pragma once
// A sliding door, open ("Slide") while a character stands at it. While the player stands there
// its object lists are applied again every physics step.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CloseDoor : public Behaviour {
 public:
  Ref<SceneObject> Door;              // carries the door's animation controller
  List<Ref<SceneObject>> EnableObj;   // activated while the player stands at the door
  List<Ref<SceneObject>> DisableObj;  // deactivated while the player stands at the door

  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

  void Enables();
  void Disables();
};

}  // namespace hollyfen
