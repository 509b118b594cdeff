/*
 * Opens a door leaf by setting one animator bool when a tagged character enters the trigger
 * volume. A player's entry also runs both list switches, while a family member's entry moves only
 * the leaf.
 */
#include "game/doors/open_door.h"

#include "game/core/keys.h"
#include "game/core/scene_switches.h"
#include "game/doors/door_leaf.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(OpenDoor, Door, DoorIn, EnableObj, DisableObj);
HOLLYFEN_OPERATIONS(OpenDoor, Enables, Disables);
HOLLYFEN_REQUIRED(OpenDoor, Door);
HOLLYFEN_LINT(OpenDoor, [](const OpenDoor& d, LintReport& r) { lint_door_leaf(d.Door, r); });

// There is no "already open" flag: each entry by the player repeats the same writes, so an object
// switched back elsewhere in between is switched again.
void OpenDoor::on_trigger_enter(Collider& other) {
  const char* const opens = DoorIn ? "Iopen" : "Oopen";
  if (other.object().compare_tag(tags::Player)) {
    leaf_of(Door).set_bool(opens, true);
    Enables();
    Disables();
  }
  // Family members open it too, but the rooms are the player's business.
  if (other.object().compare_tag(tags::OtherPlayers)) leaf_of(Door).set_bool(opens, true);
}

void OpenDoor::Enables() { set_all_active(EnableObj, true); }

void OpenDoor::Disables() { set_all_active(DisableObj, false); }

}  // namespace hollyfen
