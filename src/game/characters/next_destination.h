#pragma once
// A waypoint: when the walking character it is meant for arrives, it passes it on to its next
// target, at once or after a short performance (an animation and a few objects switched).

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class NextDestination : public Behaviour {
 public:
  std::string name;                       // object name of the walking character it serves
  Ref<SceneObject> NextTarget;            // that character's next destination
  bool stay = false;                      // perform at the waypoint before going on
  AnimationClip anim;                     // its name is the state played during the performance
  float delaybefore = 0.0f;               // seconds before the performance
  float delayafter = 0.0f;                // seconds between the switching and moving on
  List<Ref<SceneObject>> EnableObjects;   // activated during the performance
  List<Ref<SceneObject>> DisableObjects;  // deactivated during the performance
  Ref<SceneObject> temp;                  // the character being served

  void on_trigger_enter(Collider& other) override;

  void Enables();
  void Disables();

 private:
  Routine WorkOnIt(Ref<SceneObject> walker);
  void send_on(SceneObject& walker);
};

}  // namespace hollyfen
