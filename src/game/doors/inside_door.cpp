/*
 * Registers the inside side's fields, operations, required references and lint rule; the door
 * logic is inherited from DoorSide.
 */
#include "game/doors/inside_door.h"

#include "game/core/game_manager.h"
#include "game/doors/door_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(InsideDoor, Enables, Disables, DoorAnim, ObjPosition, Player, GM, DM);
HOLLYFEN_OPERATIONS(InsideDoor, EnableObjects, DisableObjects, JustEnableDisables);
HOLLYFEN_REQUIRED(InsideDoor, DoorAnim, ObjPosition, DM);
HOLLYFEN_LINT(InsideDoor, lint_door_side);

// Called by EnableObjects after its minimap check, so no line is logged when the lists are left
// alone.
void InsideDoor::before_enabling() { log().debug("Enable"); }

}  // namespace hollyfen
