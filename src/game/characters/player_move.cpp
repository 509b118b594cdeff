/*
 * Keeps one velocity from frame to frame: on the ground it is rebuilt from the stick, in the air
 * gravity alone alters it, and each update hands the mover that velocity times the frame time.
 */
#include "game/characters/player_move.h"

#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PlayerMove, speed, jumpSpeed, gravity, moveDirection, controller);

void PlayerMove::start() { controller = required_component<CharacterMover>(object()); }

void PlayerMove::update() {
  // In the air the character keeps the horizontal velocity it left the ground with.
  if (controller->is_grounded()) {
    const float h = input().get_axis("Horizontal");
    const float v = input().get_axis("Vertical");
    moveDirection = transform().rotation() * glm::vec3(h, 0.0f, v) * speed;
    if (input().get_button("Jump")) moveDirection.y = jumpSpeed;
  }
  const float dt = time().delta_time();
  // Taken off after the jump speed is set: 8 at 20 per second squared reaches zero after 0.4 s.
  moveDirection.y -= gravity * dt;
  controller->move(moveDirection * dt);
}

}  // namespace hollyfen
