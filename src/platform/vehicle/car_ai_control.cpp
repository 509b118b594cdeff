/*
 * Drives a car along a list of waypoints, one physics step at a time. Each step finds the current
 * waypoint, advances once the car is within waypointRadius of it in the x-z plane, and turns the
 * heading error into throttle, steering and brake for the CarController. With no usable waypoint,
 * or after the last one when loop is off, it brakes fully.
 */
#include "platform/vehicle/car_ai_control.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/car_controller.h"

namespace hollyfen {

void CarAIControl::physics_update() {
  CarController* car = get_component<CarController>();
  if (!car) return;
  if (finished_ || route.empty()) {
    car->drive(0.0f, 0.0f, 1.0f);
    return;
  }
  // A missing waypoint is skipped rather than stopping the car in the road.
  for (size_t tries = 0; tries < route.size() && !route[target_]; ++tries) {
    target_ = (target_ + 1) % route.length();
  }
  if (!route[target_]) {
    car->drive(0.0f, 0.0f, 1.0f);
    return;
  }
  const Transform& self = transform();
  const glm::vec3 pos = self.position();
  glm::vec3 goal = route[target_]->position();
  glm::vec2 to{goal.x - pos.x, goal.z - pos.z};
  if (glm::length(to) < waypointRadius) {
    ++reached_;
    if (target_ + 1 >= route.length() && !loop) {
      finished_ = true;
      car->drive(0.0f, 0.0f, 1.0f);
      return;
    }
    target_ = (target_ + 1) % route.length();
    // If the next waypoint is missing, the goal stays the one just reached for this step.
    if (route[target_]) goal = route[target_]->position();
    to = {goal.x - pos.x, goal.z - pos.z};
  }
  // Steer towards the waypoint: the signed angle between the car's heading and the way there.
  const glm::vec3 f = self.forward();
  const float heading = std::atan2(f.x, f.z);
  const float wanted = std::atan2(to.x, to.y);
  float angle = glm::degrees(wanted - heading);
  // Wraps into -180 to 180 so the car turns the shorter way: 340 becomes 880, then 160, then -20.
  angle = std::fmod(angle + 540.0f, 360.0f) - 180.0f;
  const float lock = std::max(1.0f, car->maxSteerAngle);
  const float steer = std::clamp(angle / lock, -1.0f, 1.0f);
  // Slow down for sharp turns.
  const float turn = std::min(1.0f, std::fabs(angle) / 90.0f);
  // At 90 degrees or more off course, 40% of cruiseSpeed remains.
  const float target_speed = cruiseSpeed * (1.0f - 0.6f * turn);
  const float speed = car->forward_speed();
  float throttle = std::clamp((target_speed - speed) * 0.5f, 0.0f, 1.0f);
  // Up to 2 above the target speed the car coasts.
  const float brake = speed > target_speed + 2.0f ? 0.5f : 0.0f;
  if (brake > 0.0f) throttle = 0.0f;
  car->drive(throttle, steer, brake);
}

void CarAIControl::on_disable() {
  // Brake is zero too, unlike the stops above.
  if (CarController* car = get_component<CarController>()) car->drive(0.0f, 0.0f, 0.0f);
}

extern const bool car_ai_control_registered;
const bool car_ai_control_registered = register_component<CarAIControl>(
    "CarAIControl", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, CarAIControl, route, loop, cruiseSpeed,
                                       waypointRadius)});

}  // namespace hollyfen
