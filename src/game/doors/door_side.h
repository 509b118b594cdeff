#pragma once
// One side of a house door: a trigger volume in front of the doorway. It registers the player
// standing in it with the DoorManager (which shows the open-door button), opens the leaf by
// itself for walking family members ("OtherPlayers", closed again 4 s later) and for the
// travelling camera object ("TCam"), and switches its object lists when the player goes
// through from this side. OutsideDoor and InsideDoor differ in the leaf's bool they use.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class AnimationController;
class BoxCollider;
class DoorManager;
class GameManager;
class LintReport;

class DoorSide : public Behaviour {
 public:
  List<Ref<SceneObject>> Enables;     // activated when the player goes through from this side
  List<Ref<SceneObject>> Disables;    // deactivated when the player goes through from this side
  Ref<AnimationController> DoorAnim;  // the door leaf
  Ref<SceneObject> ObjPosition;       // this side's marker: start and heading of the walk-through
  Ref<SceneObject> Player;            // for OutsideDoor's direct walk-through; cleared on leaving
  Ref<GameManager> GM;
  Ref<DoorManager> DM;

  void start() override;
  void on_trigger_enter(Collider& other) override;
  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

  // The lists switch only while the minimap follows the registered player: a walk-through of
  // someone the map does not follow leaves the rooms as they are.
  void EnableObjects();
  void DisableObjects();
  void JustEnableDisables();

  // The leaf's bool this side opens: "Oopen" outside, "Iopen" inside.
  [[nodiscard]] virtual const char* leaf_bool() const = 0;

 protected:
  [[nodiscard]] BoxCollider& own_trigger() const;
  virtual void before_enabling() {}

 private:
  [[nodiscard]] bool minimap_follows_player() const;
  Routine OtherCloseDoor();
  Routine TClose();
};

// What both sides need in the scene: their own box-shaped trigger volume, which the
// walk-through switches off and on.
void lint_door_side(const DoorSide& side, LintReport& report);

}  // namespace hollyfen
