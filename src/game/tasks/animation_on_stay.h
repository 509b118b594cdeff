#pragma once
// Holds an animation bool of another object true while a character with the chosen tag stands
// in its volume (a cupboard door, the fridge); for the fridge it also shows the fridge's item
// groups for that time.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AnimationController;

class AnimationOnStay : public Behaviour {
 public:
  Ref<AnimationController> Obj;  // the object to animate
  std::string Playertag;         // tag of the character that holds it
  std::string AnimName;          // bool on Obj
  Ref<SceneObject> fridgeItems;  // shown while held, with `fridge`
  Ref<SceneObject> doorItems;    // shown while held, with `fridge`
  bool fridge = false;           // also show and hide the two item groups

  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;
};

}  // namespace hollyfen
