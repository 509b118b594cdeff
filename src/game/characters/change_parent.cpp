/*
 * Reparents TheObj only when the entering collider sits on that very object; a collider on one of
 * its children has another transform and is ignored.
 */
#include "game/characters/change_parent.h"

#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ChangeParent, TheObj, TheParent);
HOLLYFEN_REQUIRED(ChangeParent, TheObj, TheParent);

void ChangeParent::on_trigger_enter(Collider& other) {
  if (TheObj != &other.object().transform()) return;
  TheObj->set_parent(TheParent.get(), true);
}

}  // namespace hollyfen
