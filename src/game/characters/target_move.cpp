/*
 * Moves the object every frame by speed times frame time, so the drift does not depend on the
 * frame rate; opposite speeds offset each other, so forwardSpeed 3 and backSpeed 1 give 2 metres
 * per second forward.
 */
#include "game/characters/target_move.h"

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(TargetMove, forwardSpeed, backSpeed, rightSpeed, leftSpeed, upSpeed, downSpeed);

void TargetMove::update() {
  const float dt = time().delta_time();
  Transform& t = transform();
  t.translate(glm::vec3(0.0f, 0.0f, 1.0f) * forwardSpeed * dt);
  t.translate(glm::vec3(0.0f, 0.0f, -1.0f) * backSpeed * dt);
  t.translate(glm::vec3(-1.0f, 0.0f, 0.0f) * leftSpeed * dt);
  t.translate(glm::vec3(1.0f, 0.0f, 0.0f) * rightSpeed * dt);
  t.translate(glm::vec3(0.0f, 1.0f, 0.0f) * upSpeed * dt);
  t.translate(glm::vec3(0.0f, -1.0f, 0.0f) * downSpeed * dt);
}

}  // namespace hollyfen
