#pragma once
// The general step of a level: when the player walks into its volume it can put him on a
// standing marker, park the camera on a post, play his task animation and a sound, switch
// object lists at a main and a late moment, open the zone's next talk and hold family members
// until that talk lets them walk off. It also serves as a stop on a drive. It stays in the
// scene: every new entry runs the whole task again.

#include <string>

#include <glm/glm.hpp>

#include "game/tasks/ai_walk.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class AudioSource;
class GameManager;

class PerformTask : public Behaviour {
 public:
  glm::vec3 playerposition_xz{0.0f};  // where the player was put (marker x and z, his own y)
  std::string statement;              // instruction for the level-information line
  Ref<GameManager> GM;
  List<Ref<SceneObject>> EnableObjects;      // on when the task acts
  List<Ref<SceneObject>> DisableObject;      // off when the task acts
  List<Ref<SceneObject>> LateEnableObjects;  // on at the late moment
  List<Ref<SceneObject>> LateDisableObject;  // off at the late moment
  bool Dialogue = false;                     // go on with the zone's talk
  AnimationClip TaskAnim;                    // its name is the state the player plays; may be empty
  bool OnCar = false;                        // a stop on a drive: the car is halted and released
  float waitTime = 0.0f;                     // seconds from entering to the task's action
  float LateWaitTime = 0.0f;                 // seconds from entering to the late moment
  bool WalkAfterTalk = false;                // walkers go once the talk closes
  bool KeepControlsOff = false;              // the on-screen controls stay hidden afterwards
  bool KeepAngle = false;                    // the camera stays on its post afterwards
  Ref<SceneObject> TempPlayer;               // who walked in
  Ref<Transform> PlayerPosition;             // standing marker; may be empty
  bool pos = false;                          // move the player onto the marker, not only turn him
  Ref<Transform> CamPos;                     // camera post; may be empty
  Ref<AudioSource> GM_AudSrc;
  AudioClip Sound;  // task sound; may be empty
  List<AIWalk> WalkModels;

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void LateEnables();
  void LateDisables();
  void RideAgain();
  void Enable();
  void Disable();
  void SoundEffect();

 private:
  Routine WaitforTask();
};

}  // namespace hollyfen
