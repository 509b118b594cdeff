/*
 * Runs a walk-through as a pair of calls: OpenDoorProccess takes control from the player, opens
 * the leaf and queues a record of the walk, and a delayed CloseDoor takes the oldest record, gives
 * control back and closes that leaf. Both work on what a DoorSide registered here, so a press
 * relies on a side having filled in the player, marker, leaf and collider first.
 */
#include "game/doors/door_manager.h"

#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/core/scene_switches.h"
#include "game/doors/door_camera.h"
#include "game/doors/inside_door.h"
#include "game/doors/outside_door.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(DoorManager, outsideDoorOpenButton, Player, GM, DoorOpenPosition, DoorAnim,
                   DoorCollider);
HOLLYFEN_OPERATIONS(DoorManager, OpenDoorProccess, CloseDoor);
HOLLYFEN_REQUIRED(DoorManager, outsideDoorOpenButton, GM);

namespace {

constexpr float kWalkSeconds = 1.5f;

// The side component on a side's object; the outside one is asked first.
DoorSide* side_on(SceneObject& side) {
  if (OutsideDoor* outside = side.get_component<OutsideDoor>()) return outside;
  return side.get_component<InsideDoor>();
}

}  // namespace

void DoorManager::OpenDoorProccess() {
  GM->Joystick->set_active(false);
  outsideDoorOpenButton->set_active(false);
  SceneObject& side = *DoorCollider;
  // The side shows the button from its stay callback, so hiding the button alone would not last
  // while this volume kept reporting the player.
  required_component<BoxCollider>(side).set_enabled(false);

  SceneObject& player = *Player;
  AnimationController& body = required_component<AnimationController>(player);
  body.applyRootMotion = true;  // the walk animation carries the player through the doorway
  body.set_bool("walk", true);
  set_movement_enabled(player, false);
  const Transform& mark = DoorOpenPosition->transform();
  player.transform().set_position(mark.position());
  player.transform().set_rotation(mark.rotation());
  required_component<RPGCamera>(GM->MainCamera).xSpeed = 0.0f;

  if (DoorSide* s = side_on(side)) {
    // The lists switch only if the minimap follows the player; the leaf opens either way.
    s->EnableObjects();
    s->DisableObjects();
    DoorAnim->set_bool(s->leaf_bool(), true);
  }
  walks_.push_back({player, side, DoorAnim});
  // Every walk waits the same time, so the ends come due in starting order: walks begun at 0 s and
  // 1 s end at 1.5 s and 2.5 s, matching the front of the queue.
  invoke("CloseDoor", kWalkSeconds, [this] { CloseDoor(); });
}

void DoorManager::CloseDoor() {
  Walk walk{Player, DoorCollider, DoorAnim};
  if (!walks_.empty()) {
    walk = walks_.front();
    walks_.pop_front();
  }
  GM->Joystick->set_active(true);
  SceneObject& player = *walk.walker;
  AnimationController& body = required_component<AnimationController>(player);
  body.play("Idle");
  body.applyRootMotion = false;
  body.set_bool("walk", false);
  set_movement_enabled(player, true);
  required_component<RPGCamera>(GM->MainCamera).xSpeed = kDoorCameraOrbit;
  SceneObject& side = *walk.side;
  required_component<BoxCollider>(side).set_enabled(true);
  if (DoorSide* s = side_on(side)) walk.leaf->set_bool(s->leaf_bool(), false);
}

}  // namespace hollyfen
