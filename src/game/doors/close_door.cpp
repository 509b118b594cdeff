/*
 * Drives the leaf's "Slide" bool from the trigger callbacks: stay calls raise it and a character's
 * exit lowers it, so no count of who stands inside is kept.
 */
#include "game/doors/close_door.h"

#include "game/core/keys.h"
#include "game/core/scene_switches.h"
#include "game/doors/door_leaf.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CloseDoor, Door, EnableObj, DisableObj);
HOLLYFEN_OPERATIONS(CloseDoor, Enables, Disables);
HOLLYFEN_REQUIRED(CloseDoor, Door);
HOLLYFEN_LINT(CloseDoor, [](const CloseDoor& d, LintReport& r) { lint_door_leaf(d.Door, r); });

// A family member only opens the door; the object lists answer to the player alone, and leaving
// does not switch them back.
void CloseDoor::on_trigger_stay(Collider& other) {
  if (other.object().compare_tag(tags::Player)) {
    leaf_of(Door).set_bool("Slide", true);
    Enables();
    Disables();
  }
  if (other.object().compare_tag(tags::OtherPlayers)) leaf_of(Door).set_bool("Slide", true);
}

void CloseDoor::on_trigger_exit(Collider& other) {
  // Anyone leaving closes it; whoever still stands there opens it again at the next step.
  if (is_character(other.object())) leaf_of(Door).set_bool("Slide", false);
}

void CloseDoor::Enables() { set_all_active(EnableObj, true); }

void CloseDoor::Disables() { set_all_active(DisableObj, false); }

}  // namespace hollyfen
