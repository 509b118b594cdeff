#pragma once
// A child to be caught: when the player runs into the child's trigger volume, the child stops
// walking, the catch is counted by the game manager (the second one wins the level) and the
// trigger goes away, so the same child cannot be caught twice.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class CatchMe : public Behaviour {
 public:
  Ref<GameManager> GM;
  Ref<SceneObject> Me;  // the child: a walking character with a NavAgent and a NavMeshTest

  void start() override;
  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
