#pragma once
// The spot by the family car: while the player stands in it the car-entry button shows.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class SitPlayer : public Behaviour {
 public:
  Ref<GameManager> GM;  // its CarInButton is shown and hidden

  void start() override;
  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;
};

}  // namespace hollyfen
