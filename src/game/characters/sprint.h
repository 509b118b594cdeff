#pragma once
// Two on-screen buttons that switch the current player's sprint on (Fast) and off (Slow).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class Sprint : public Behaviour {
 public:
  Ref<GameManager> GM;
  Ref<SceneObject> Player;  // the playable character, taken from GameManager at start and
                            // moved on to whoever is played after a hand-over

  void start() override;

  void Fast();
  void Slow();

 private:
  void set_sprint(bool on);
};

}  // namespace hollyfen
