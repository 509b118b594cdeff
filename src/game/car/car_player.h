#pragma once
// The family car's entry: the car-entry button fades the screen, hides whoever gets in,
// switches cameras and controls to driving and makes the car the player.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class CarPlayer : public Behaviour {
 public:
  Ref<SceneObject> SitPlayer;  // the seat trigger by the car, with its minimap marker
  Ref<GameManager> GM;
  Ref<SceneObject> temp;  // a checkpoint to bring up once the player is in; may be empty
  // The next target marker of each driving level (the digits are not the level numbers).
  Ref<SceneObject> NextParticle18;  // level 17
  Ref<SceneObject> NextParticle26;  // level 27
  Ref<SceneObject> NextParticle27;  // level 28
  Ref<SceneObject> NextParticle28;  // level 29
  Ref<SceneObject> NextParticle30;  // level 31
  Ref<SceneObject> NextParticle33;  // level 32
  Ref<SceneObject> NextParticle36;  // level 36
  Ref<SceneObject> NextParticle40;  // level 39

  void start() override;
  void EnterInCar();

 private:
  Routine EnteringInCar();
  bool entering_ = false;  // the button stays up through the fade; only the first press counts
};

}  // namespace hollyfen
