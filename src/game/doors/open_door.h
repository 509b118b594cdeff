#pragma once
// A swing door that opens by itself, once, when the player or a walking family member comes
// near, and stays open. The player passing also switches the door's object lists.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class OpenDoor : public Behaviour {
 public:
  Ref<SceneObject> Door;              // carries the door's animation controller
  bool DoorIn = false;                // true: opens with "Iopen" (seen from inside), else "Oopen"
  List<Ref<SceneObject>> EnableObj;   // activated when the player enters
  List<Ref<SceneObject>> DisableObj;  // deactivated when the player enters

  void on_trigger_enter(Collider& other) override;

  void Enables();
  void Disables();
};

}  // namespace hollyfen
