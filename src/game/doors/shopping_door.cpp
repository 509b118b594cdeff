#include "game/doors/shopping_door.h"

#include "game/doors/door_leaf.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ShoppingDoor, Door);
HOLLYFEN_REQUIRED(ShoppingDoor, Door);
HOLLYFEN_LINT(ShoppingDoor,
              [](const ShoppingDoor& d, LintReport& r) { lint_door_leaf(d.Door, r); });

void ShoppingDoor::on_trigger_stay(Collider& other) {
  if (is_character(other.object())) leaf_of(Door).set_bool("OpenDoor", true);
}

void ShoppingDoor::on_trigger_exit(Collider& other) {
  // Anyone leaving closes it; whoever still stands there opens it again at the next step.
  if (is_character(other.object())) leaf_of(Door).set_bool("OpenDoor", false);
}

}  // namespace hollyfen
