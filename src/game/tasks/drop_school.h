#pragma once
// The stop at the school (or any drop-off): the driven car halts for a moment, the chosen
// family members get out beside it and walk to a common destination, and the next target
// marker comes up.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class DropSchool : public Behaviour {
 public:
  Ref<SceneObject> temp;          // the car that drove in
  Ref<SceneObject> nextParticle;  // the next target marker, shown at the end
  Ref<Transform> Destination;     // where everybody who gets out walks
  Ref<GameManager> GM;
  Ref<SceneObject> FatherPositionOut;
  Ref<SceneObject> SonPositionOut;
  Ref<SceneObject> DaghterPositionOut;
  Ref<SceneObject> MotherPositionOut;
  bool SonOut = false;
  bool DaughterOut = false;
  bool FatherOut = false;
  bool MotherOut = false;

  void start() override;
  void on_trigger_enter(Collider& other) override;

 private:
  Routine DropKids();
};

}  // namespace hollyfen
