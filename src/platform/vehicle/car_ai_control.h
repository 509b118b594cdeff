#pragma once
// The AI driving component: each fixed step it drives the car on the same object round its
// route of waypoints, at `cruiseSpeed`, slowing for sharp turns. It can be destroyed at any
// time; the car then rolls on with nobody at the wheel.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Transform;

class CarAIControl : public Behaviour {
 public:
  List<Ref<Transform>> route;   // waypoints in order
  bool loop = true;             // after the last, the first again; else stop at the last
  float cruiseSpeed = 8.0f;     // metres per second
  float waypointRadius = 4.0f;  // metres: a waypoint this close counts as reached

  void physics_update() override;
  void on_disable() override;

  [[nodiscard]] int target_index() const { return target_; }
  // Waypoints reached since it started.
  [[nodiscard]] int reached() const { return reached_; }
  [[nodiscard]] bool finished() const { return finished_; }

 private:
  int target_ = 0;
  int reached_ = 0;
  bool finished_ = false;
};

}  // namespace hollyfen
