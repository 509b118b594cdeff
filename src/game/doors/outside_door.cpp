/*
 * Runs a scripted two-second walk through the door for the Player of this side. OpenDoorProccess
 * takes control away, places the body on the mark and opens the leaf; the lists switch during the
 * walk, and CloseDoor then undoes each of those steps. The two must stay in step: whatever the
 * first turns off, the second has to turn on again.
 */
#include "game/doors/outside_door.h"

#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/core/scene_switches.h"
#include "game/doors/door_camera.h"
#include "game/doors/door_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(OutsideDoor, Enables, Disables, DoorAnim, ObjPosition, Player, GM, DM);
HOLLYFEN_OPERATIONS(OutsideDoor, EnableObjects, DisableObjects, JustEnableDisables,
                    OpenDoorProccess);
HOLLYFEN_REQUIRED(OutsideDoor, DoorAnim, ObjPosition, DM);
HOLLYFEN_LINT(OutsideDoor, lint_door_side);

namespace {

constexpr float kListsDelay = 0.2f;  // seconds into the walk before the rooms switch
constexpr float kOutsideWalkSeconds = 2.0f;

}  // namespace

void OutsideDoor::OpenDoorProccess() {
  // Player is set only by the scene and cleared whenever the player leaves this side.
  if (!Player) return;
  own_trigger().set_enabled(false);
  AnimationController& body = required_component<AnimationController>(Player);
  // Movement goes off below, so the walk animation itself has to carry the body forward through
  // root motion.
  body.applyRootMotion = true;
  body.set_bool("walk", true);
  set_movement_enabled(*Player, false);
  const Transform& mark = ObjPosition->transform();
  Player->transform().set_position(mark.position());
  Player->transform().set_rotation(mark.rotation());
  required_component<RPGCamera>(GM->MainCamera).xSpeed = 0.0f;
  DoorAnim->set_bool(leaf_bool(), true);
  invoke("EnableObjects", kListsDelay, [this] { EnableObjects(); });
  invoke("DisableObjects", kListsDelay, [this] { DisableObjects(); });
  // The walker travels as its own Ref because Player may be cleared during the walk, and CloseDoor
  // still has to give that character its movement back.
  start_routine(CloseDoor(Player));
}

Routine OutsideDoor::CloseDoor(Ref<SceneObject> walker) {
  co_await wait(kOutsideWalkSeconds);
  AnimationController& body = required_component<AnimationController>(walker);
  body.play("Idle");
  body.applyRootMotion = false;
  body.set_bool("walk", false);
  set_movement_enabled(*walker, true);
  // The speed from before the walk is not kept; the orbit comes back at the shared door constant.
  required_component<RPGCamera>(GM->MainCamera).xSpeed = kDoorCameraOrbit;
  own_trigger().set_enabled(true);
  DoorAnim->set_bool(leaf_bool(), false);
}

}  // namespace hollyfen
