#pragma once
// A carry step: while the player stands in its volume the shared pick button shows; pressing
// it glides the item from where it lies to where it belongs (an optional player animation,
// camera move and sound go with it), then brings up the next step and removes this one.
//
// The item is two objects: the picked item at its starting place and the drop item, hidden,
// where it ends up. The picked item glides, is hidden and put back; the drop item is shown.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class AudioSource;
class Button;
class GameManager;

class PickDropitem : public Behaviour {
 public:
  Ref<GameManager> GM;
  std::string statement;        // instruction for the level-information line
  Ref<SceneObject> Next;        // the next step
  Sprite ButtonSprite;          // picture put on the pick button
  Ref<SceneObject> PickedItem;  // the item at its starting place
  Ref<SceneObject> DropItem;    // the item at its end place
  bool Pick = false;            // the item is gliding
  AnimationClip anim;           // state the player plays; may be empty
  float DelayOnOff = 0.0f;      // glide time constant, seconds; the glide lasts this + 0.5 s
  float ExtraDelay = 0.0f;      // seconds of pause after the drop
  Ref<Button> pickButn;         // the game manager's pick button
  glm::vec3 playerposition_xz{0.0f};
  List<Ref<SceneObject>> EnableObjects;   // on at the drop
  List<Ref<SceneObject>> DisableObjects;  // off at the drop
  Ref<Transform> Camlerp;                 // camera glide target; may be empty
  float lerpTime = 0.0f;                  // seconds of the camera glide
  Ref<Transform> CamPos;                  // camera post when there is no glide; may be empty
  bool keepAngle = false;                 // the camera stays where the task put it
  bool KeepControlsOff = false;           // the interface stays hidden at the end
  Ref<SceneObject> PlayerRotation;        // standing marker; may be empty
  bool Pos = false;                       // move the player onto the marker, not only turn him
  Ref<AudioSource> GM_AudSrc;
  AudioClip Sound;                          // task sound; may be empty
  glm::vec3 temp{0.0f};                     // picked item's starting position
  glm::quat tempR{1.0f, 0.0f, 0.0f, 0.0f};  // and rotation

  void start() override;
  void update() override;
  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

  void PickOrDropItem();
  void Enables();
  void Disables();
  void SoundEffect();

 private:
  Routine Picking();
};

}  // namespace hollyfen
