#pragma once
// The house doors' walk-through for the player. The door side whose trigger volume the player
// stands in registers itself here and shows the one open-door button; pressing it puts the
// player on that side's marker and lets the walk animation carry the player through the
// doorway, with no stick, no camera orbit and no movement components, for 1.5 s, while the
// leaf swings open ("Oopen" from outside, "Iopen" from inside) and closes again at the end.

#include <deque>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AnimationController;
class GameManager;

class DoorManager : public Behaviour {
 public:
  Ref<SceneObject> outsideDoorOpenButton;  // the open-door button, shared by every door side
  Ref<SceneObject> Player;                 // registered by the last side that saw the player
  Ref<GameManager> GM;                     // set in the scene; its Joystick and MainCamera
  Ref<SceneObject> DoorOpenPosition;       // the registered side's marker
  Ref<AnimationController> DoorAnim;       // the registered door's leaf
  Ref<SceneObject> DoorCollider;           // the registered side's own object

  void OpenDoorProccess();
  // Ends the oldest walk-through under way (the one the delayed call is for); with none under
  // way, ends one from the side registered now.
  void CloseDoor();

 private:
  // A walk-through under way, from the side it started at. On the way through the doorway the
  // player walks into the far side's volume, which registers that side (and leaving it clears
  // the leaf), and shows the button again, so a second walk can start before the first ends.
  // Each end must close the leaf its walk opened and wake the side its walk silenced, or that
  // door would stay open and deaf for good.
  struct Walk {
    Ref<SceneObject> walker;
    Ref<SceneObject> side;
    Ref<AnimationController> leaf;
  };
  std::deque<Walk> walks_;
};

}  // namespace hollyfen
