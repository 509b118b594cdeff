#pragma once
// A finish line: the player (or the car while driven) crossing it wins the level after a delay.

#include <string>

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
  // The information line once the line comes up, as a task writes its own; empty leaves the
  // line as the step before left it.
  std::string statement;

  void start() override;
  void on_trigger_enter(Collider& other) override;

 private:
  Routine Win();
};

}  // namespace hollyfen
