/*
 * Each update tests the ways out of a sprint before the way in, so the frame that ends one has
 * already put PlayerMove back to walkSpeed. While the flag stays on, sprintSpeed is written again
 * every frame, so a flag set from outside takes effect here too.
 */
#include "game/characters/player_input_controller_c.h"

#include "game/characters/player_move.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PlayerInputControllerC, walkSpeed, sprintSpeed, sprint, controller);

void PlayerInputControllerC::start() { controller = required_component<CharacterMover>(object()); }

PlayerMove& PlayerInputControllerC::move() const {
  return required_component<PlayerMove>(object());
}

void PlayerInputControllerC::end_sprint() {
  sprint = false;
  move().speed = walkSpeed;
}

void PlayerInputControllerC::update() {
  const Input& in = input();
  const float v = in.get_axis("Vertical");
  // Each test only while the sprint is still on: the first that holds ends it.
  if (sprint && in.get_button_up("Sprint")) end_sprint();
  // A pull backwards counts as well. At 0.5 a running sprint goes on, but a new one cannot start,
  // since that takes more than 0.9.
  if (sprint && v < 0.02f) end_sprint();
  if (sprint && in.get_button_down("Fire1")) end_sprint();
  if (sprint && in.get_key_up(Key::left_shift)) end_sprint();

  if (sprint) {
    move().speed = sprintSpeed;
  } else if (in.get_button_down("Sprint") && v > 0.9f &&
             (controller->collision_flags() & collided_below) != 0) {
    // The speed follows on the next frame.
    sprint = true;
  }
}

}  // namespace hollyfen
