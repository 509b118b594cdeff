#pragma once
// A tray step: when the player walks in, the joystick goes, the character takes the "tray"
// pose (or, for a drop step, ends it) and after a while the next step comes up and this one
// is removed.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class PickTray : public Behaviour {
 public:
  Ref<SceneObject> Next;                  // the next step
  List<Ref<SceneObject>> EnableObjects;   // on at the end
  List<Ref<SceneObject>> DisableObjects;  // off at the end
  float DelayTime = 0.0f;                 // seconds between taking the pose and the end
  bool DropTray = false;                  // this step ends the "tray" pose
  Ref<SceneObject> Character;             // who walked in
  Ref<GameManager> GM;

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void EnableDisables();
  void Enables();
  void Disables();

 private:
  Routine waitTrayWork();
};

}  // namespace hollyfen
