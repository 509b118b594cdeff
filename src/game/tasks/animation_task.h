#pragma once
// A step that makes things move: the player walks in, is placed and framed by the camera, and
// the pick button then plays a sequence of animations on other objects, one after another.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class AnimationController;
class AudioSource;
class Button;
class GameManager;

// One entry of the sequence.
struct animObjs {
  Ref<AnimationController> animObj;   // what to animate; may be empty
  std::string AnimName;               // state played on it
  float waitInAnim = 0.0f;            // seconds before the next entry
  AudioClip Sound;                    // played as the entry starts; may be empty
  List<Ref<SceneObject>> EnableObj;   // on as the entry starts
  List<Ref<SceneObject>> DisableObj;  // off as the entry starts
};

class AnimationTask : public Behaviour {
 public:
  std::string statement;            // instruction for the level-information line
  Ref<SceneObject> Next;            // next step; may be empty
  Ref<Transform> CamTarget;         // where the camera goes; may be empty
  bool CamLerp = false;             // glide there (true) or jump (false)
  float lerpSec = 0.0f;             // seconds of the glide
  bool KeepAngle = false;           // the camera stays where it is at the end
  bool ControlsOff = false;         // the interface stays hidden at the end
  Ref<SceneObject> PlayerPosition;  // standing marker; may be empty
  Ref<Button> pickButn;
  Sprite ButtonSprite;              // picture put on the pick button
  List<animObjs> AnimObj;           // the sequence
  List<Ref<SceneObject>> Enables;   // on once the player has walked in
  List<Ref<SceneObject>> Disables;  // off at the same moment
  Ref<GameManager> GM;
  Ref<AudioSource> GM_AudSrc;

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void PlayTheRole();
  void EnableObjects();
  void DisableObjects();

 private:
  Routine taskWait();
  Routine PlayingRole();
};

}  // namespace hollyfen
