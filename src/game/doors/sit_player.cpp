/*
 * Shows the car-entry button on every stay step of the player and hides it on exit. Because stay
 * repeats, a button hidden by other code reappears while the player remains inside.
 */
#include "game/doors/sit_player.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(SitPlayer, GM);

void SitPlayer::start() { GM = find<GameManager>(); }

void SitPlayer::on_trigger_stay(Collider& other) {
  if (other.object().compare_tag(tags::Player)) GM->CarInButton->set_active(true);
}

void SitPlayer::on_trigger_exit(Collider& other) {
  if (other.object().compare_tag(tags::Player)) GM->CarInButton->set_active(false);
}

}  // namespace hollyfen
