#pragma once
// Plays an animation on another object when a character with the chosen tag walks in (every
// time), or at once when it is first activated; it can stop that object's own walking and
// switch object lists then and a while later.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AnimationController;

class AnimationOnObject : public Behaviour {
 public:
  Ref<AnimationController> Obj;               // the object to animate
  AnimationClip AnimPlay;                     // if set, Obj plays the state of this name
  std::string PlayerTag;                      // tag of the character that sets it off
  std::string AnimName;                       // bool set on Obj when AnimPlay is empty
  bool type = false;                          // the value that bool gets
  bool atStart = false;                       // act as soon as the component is activated
  bool NavOff = false;                        // stop Obj's own walking when a character sets it off
  Ref<SceneObject> PlayerPosition;            // where Obj is put and shown first; may be empty
  List<Ref<SceneObject>> EnableObjects;       // on when acting
  List<Ref<SceneObject>> DisableObjects;      // off when acting
  List<Ref<SceneObject>> LateEnableObjects;   // on LateTime s after acting
  List<Ref<SceneObject>> LateDisableObjects;  // off LateTime s after acting
  float LateTime = 0.0f;                      // seconds; 0 or less: no late lists
  std::string statement;  // if set, written into the information line before the first frame

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void Enables();
  void Disables();
  void LateEnables();
  void LateDisables();

 private:
  void act(bool entered);
};

}  // namespace hollyfen
