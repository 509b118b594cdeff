#pragma once
// The kitchen's step: when the player walks in it plays his task animation, switches object
// lists at a main and a late moment and can open the zone's next talk. Its walkers either set
// off at once or wait for the chat box to close. It does not hide the interface, move the
// camera or remove itself.

#include <string>

#include "game/tasks/ai_walk.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;
class Reference;

class KitchenTask : public Behaviour {
 public:
  hollyfen::Ref<GameManager> GM;
  hollyfen::Ref<Reference> Ref;  // the scene's Reference object, which carries the ChatBox
  List<hollyfen::Ref<SceneObject>> EnableObjects;      // on waitTime s after entering
  List<hollyfen::Ref<SceneObject>> DisableObject;      // off at the same moment
  List<hollyfen::Ref<SceneObject>> LateEnableObjects;  // on LateWaitTime s after entering
  List<hollyfen::Ref<SceneObject>> LateDisableObject;  // off at the same moment
  bool Dialogue = false;                               // go on with the zone's talk
  AnimationClip TaskAnim;                              // state for whoever walked in; may be empty
  float waitTime = 0.0f;                               // seconds
  float LateWaitTime = 0.0f;                           // seconds
  bool WalkAfterTalk = false;                          // the walkers walk off
  List<AIWalk> WalkModels;
  std::string statement;  // if set, written into the information line before the first frame

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void LateEnables();
  void LateDisables();
  void Enable();
  void Disable();

 private:
  Routine WaitforTask();
};

}  // namespace hollyfen
