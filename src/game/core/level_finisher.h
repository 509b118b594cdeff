#pragma once
// A finish line: the player (or the car while driven) crossing it wins the level after a delay.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class LevelFinisher : public Behaviour {
 public:
  float WinDelay = 0.0f;  // seconds of game time between crossing and winning
  Ref<GameManager> GM;
  bool CarFinish = false;  // crossed by car: brake it and hide the driving controls

  void start() override;
  void on_trigger_enter(Collider& other) override;

 private:
  Routine Win();
};

}  // namespace hollyfen
