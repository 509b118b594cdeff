#pragma once
// A carry step with a holding pose: as the carry step with the pick button, and while the item
// glides the player's character takes a tray pose (both hands or one hand); a drop variant
// ends that pose.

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

class UpdatedPick : public Behaviour {
 public:
  std::string statement;                               // instruction for the level-information line
  Ref<SceneObject> Next;                               // the next step
  Sprite ButtonSprite;                                 // picture put on the pick button
  Ref<SceneObject> Pickeditem;                         // the item at its starting place
  Ref<SceneObject> DropItem;                           // the item at its end place
  glm::vec3 tempPickPlace{0.0f};                       // picked item's starting position
  glm::quat tempPickRotation{1.0f, 0.0f, 0.0f, 0.0f};  // and rotation
  List<Ref<SceneObject>> EnableObjects;                // on at the drop
  List<Ref<SceneObject>> DisableObjects;               // off at the drop
  bool DropTray = false;                               // this step ends the holding pose
  bool keepAngle = false;      // a camera post stays (a glide always comes back)
  Ref<Transform> Camlerp;      // camera glide target; may be empty
  float lerpTime = 0.0f;       // seconds of the camera glide
  Ref<Transform> CamPos;       // camera post when there is no glide; may be empty
  Ref<SceneObject> Character;  // the player standing in the volume
  glm::vec3 playerposition_xz{0.0f};
  Ref<SceneObject> Rotation;     // standing marker; may be empty
  bool Pos = false;              // move the player onto the marker
  bool TwoHands = false;         // pose "tray" (both hands) or "OneHandTray"
  bool Pick = false;             // the item is gliding
  bool KeepControlsOff = false;  // the interface stays hidden at the end
  Ref<Button> pickButn;
  Ref<GameManager> GM;
  Ref<AudioSource> GM_AudSrc;
  AudioClip Sound;          // may be empty
  float DelayOnOff = 0.0f;  // glide time constant, seconds
  float ExtraDelay = 0.0f;  // seconds of pause after the drop

  void start() override;
  void update() override;
  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

  void PickDrop();
  void Enables();
  void Disables();
  void SoundEffect();

 private:
  Routine abc();
};

}  // namespace hollyfen
