#pragma once
// A trigger volume at the edge of play: the ball rolling into it shows the fail message and,
// 4 s later, loses the level.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class FailFootball : public Behaviour {
 public:
  Ref<SceneObject> failText;  // the fail message, inactive at start
  Ref<GameManager> GM;

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void FailInSceonds();
};

}  // namespace hollyfen
