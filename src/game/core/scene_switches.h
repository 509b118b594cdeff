#pragma once
// Small switches the game manager, zones, doors and seats share: a character's three movement
// components, and lists of scene objects switched on or off in list order.

#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/core/required_component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

// The stick, the sprint state and the stick-driven animation of a family member: a door or a
// seat takes the character out of the player's hands with these and gives it back.
inline void set_movement_enabled(SceneObject& character, bool enabled) {
  required_component<PlayerMove>(character).set_enabled(enabled);
  required_component<PlayerInputControllerC>(character).set_enabled(enabled);
  required_component<PlayerAnimationC>(character).set_enabled(enabled);
}

// Every object of the list, in list order; an empty entry stops the switch there.
inline void set_all_active(List<Ref<SceneObject>>& objects, bool active) {
  for (Ref<SceneObject>& o : objects) o->set_active(active);
}

}  // namespace hollyfen
