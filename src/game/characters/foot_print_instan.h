#pragma once
// Lays a trail of footprints from the player to a goal: a guide object walks from the
// player's position to its destination, and a copy of the footprint is dropped under it at a
// fixed rhythm until it arrives; then the guide is removed and the prints stay.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;
class NavAgent;
class NavMeshMove;

class FootPrint_Instan : public Behaviour {
 public:
  Ref<NavMeshMove> agent;         // the guide's steering, taken from NavObj at start
  Ref<NavAgent> MeshAgent;        // the guide's agent, taken from NavObj at start
  Ref<SceneObject> NavObj;        // the guide: a NavAgent and a NavMeshMove aimed at the goal
  Ref<SceneObject> FootPrint;     // the print that is copied
  Ref<SceneObject> clone;         // the print laid last
  float heightAdjustment = 0.0f;  // metres of each print above the guide's position
  float printingSpeed = 0.0f;     // seconds between two prints; 0 or less: 0.5 s
  Ref<GameManager> GM;

  void start() override;

 private:
  Routine Printing();
  Routine Print();
};

}  // namespace hollyfen
