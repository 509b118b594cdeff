/*
 * Deactivates an object entering the trigger if it carries the OtherPlayers tag, which
 * OtherDestinations gives the members it sends walking.
 */
#include "game/characters/hide_me.h"

#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(HideMe);

void HideMe::on_trigger_enter(Collider& other) {
  if (other.object().compare_tag(tags::OtherPlayers)) other.object().set_active(false);
}

}  // namespace hollyfen
