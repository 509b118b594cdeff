#pragma once
// A checkpoint on the player's route: reaching it switches objects and brings up the next
// checkpoint, at once or, on a driving route, when the player next gets into the car.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class Checkpoint : public Behaviour {
 public:
  Ref<SceneObject> nextCheckpoint;
  bool NoPoint = false;  // true: the car brings nextCheckpoint up at the next entry
  Ref<GameManager> GM;
  List<Ref<SceneObject>> EnableObjects;
  List<Ref<SceneObject>> DisableObjects;
  std::string statement;  // if set, written into the information line before the first frame

  void start() override;
  void on_trigger_enter(Collider& other) override;
  void Enables();
  void Disables();
};

}  // namespace hollyfen
