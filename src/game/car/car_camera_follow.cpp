#include "game/car/car_camera_follow.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CarCameraFollow, target, distance, height, lookHeight, follow);

glm::vec3 CarCameraFollow::wanted() const {
  const Transform& car = *target;
  glm::vec3 back = car.forward();
  back.y = 0.0f;
  // A car on its nose or its side still has a "behind": keep the camera's own side then.
  if (glm::length(back) < 1e-3f) back = car.position() - transform().position();
  back.y = 0.0f;
  back = glm::length(back) < 1e-3f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(back);
  return car.position() - back * distance + glm::vec3(0.0f, height, 0.0f);
}

// Switched on when the player gets in: start right behind the car, not from where the camera
// was parked.
void CarCameraFollow::on_enable() { placed_ = false; }

void CarCameraFollow::late_update() {
  if (!target) return;
  const glm::vec3 goal = wanted();
  if (!placed_) {
    transform().set_position(goal);
    placed_ = true;
  } else {
    const float share = 1.0f - std::exp(-follow * time().delta_time());
    transform().set_position(glm::mix(transform().position(), goal, share));
  }
  transform().look_at(target->position() + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace hollyfen
