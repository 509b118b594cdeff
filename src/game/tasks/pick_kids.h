#pragma once
// A stop on the road where the son is picked up: the driven car halts, the screen fades, the
// son is gone into the car and the car may drive on to the next step.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class PickKids : public Behaviour {
 public:
  Ref<SceneObject> Next;  // the next step
  Ref<GameManager> GM;

  void start() override;
  void on_trigger_enter(Collider& other) override;

 private:
  Routine PickingKids();
};

}  // namespace hollyfen
