#pragma once
// A seat: the one character it accepts walks into its trigger volume, stops, optionally waits
// for its chair to slide back, glides onto the seat marker and sits down; `Delay` seconds
// after arriving the seat switches its lists and may complete the level. The seat removes
// itself when the character sits, so a Delay longer than the sitting (about 2 s, 3 s with a
// chair) never switches anything. The character keeps its movement off: the next step of the
// level gives control back.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class SitHere : public Behaviour {
 public:
  Ref<GameManager> GM;
  AnimationClip anim;                // its name is the sit-down state
  Ref<SceneObject> temp;             // the character being seated
  Ref<SceneObject> SittingPosition;  // marker: where and how the character ends up sitting
  Ref<SceneObject> Player;           // the one character this seat accepts
  bool PlayerSit = false;            // true: the playable character; false: a walking member
  bool finish = false;               // sitting down completes the level
  List<Ref<SceneObject>> Enables;    // activated Delay s after the character arrives
  List<Ref<SceneObject>> Disables;   // deactivated Delay s after the character arrives
  Ref<SceneObject> Chair;            // optional; carries a ChairBack, disabled in the scene
  int Delay = 0;                     // whole seconds before the lists are switched
  bool LerpToSit = false;            // the glide onto the marker is running

  void start() override;
  void update() override;
  void on_trigger_enter(Collider& other) override;

  void EnableObjects();
  void DisableObjects();

 private:
  Routine SitDown();
  Routine SwitchLists();

  bool used_ = false;            // a seat seats its character once
  bool sat_down_ = false;        // the sit routine has ended
  bool lists_switched_ = false;  // the lists routine has ended
};

}  // namespace hollyfen
