#pragma once
// Keeps the dog walking round its places: each time it reaches one (a collider tagged
// "DogWalk" meets its volume) it stops and idles for a while, then sets off for the next,
// and after the last for the first again.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class DogWalk : public Behaviour {
 public:
  Ref<SceneObject> Dog;               // animation "walk", a navigation agent, a NavMeshTest
  List<Ref<SceneObject>> WalkPlaces;  // in the order it visits them
  int i = 0;                          // the place it heads for now

  void start() override;
  void on_trigger_enter(Collider& other) override;

 private:
  Routine arrived();
};

}  // namespace hollyfen
