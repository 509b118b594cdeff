#pragma once
// A cleaning spot. When the character it is meant for (matched by object name) walks in, the
// character plays the cleaning animation; DelayTime seconds later it walks on by itself to the
// next place or, in the big cleaning day, the next step comes up and the player gets the
// controls back. A spot the player used serves once; for family members it re-arms itself 4 s
// after the cleaning ends, so the same spot serves each pass.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class SafaiProgram : public Behaviour {
 public:
  Ref<GameManager> GM;
  AnimationClip Clean;  // the cleaning state; may be empty
  Ref<SceneObject>
      NextDestination;  // where the character goes next (the next step in level 25); may be empty
  Ref<SceneObject> Player;          // the character the spot is for, matched by name
  bool Done = false;                // busy: set on use, cleared when the spot re-arms
  bool Pick = false;                // the character takes the "tray" pose
  bool Drop = false;                // the character leaves the "tray" pose
  List<Ref<SceneObject>> Enables;   // on at use
  List<Ref<SceneObject>> Disables;  // off at use
  float DelayTime = 0.0f;           // seconds of cleaning
  AudioClip sound;                  // may be empty
  Ref<SceneObject> temp;            // the player, if the player used the spot
  std::string statement;  // if set, written into the information line before the first frame

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void AgainSafai();
  void AgainOn();
  void EnableObjects();
  void DisableObjects();
  void PlaySound();
};

}  // namespace hollyfen
