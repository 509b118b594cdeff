#include "game/characters/move_mouse.h"

#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MoveMouse, speedH, yaw, moveVector, controller);

void MoveMouse::start() { controller = required_component<CharacterMover>(object()); }

void MoveMouse::update() {
  yaw += speedH * input().get_axis("Mouse X");
  transform().set_euler_angles({0.0f, yaw, 0.0f});

  moveVector += physics().gravity();
  const uint8_t touched = controller->move(moveVector * time().delta_time());
  // Standing on something ends the fall. Left to grow, the fall speed would climb every frame
  // the object rests on the ground, until it overflowed or shot it through the floor when the
  // ground gave way.
  if ((touched & collided_below) != 0) moveVector = glm::vec3(0.0f);
}

}  // namespace hollyfen
