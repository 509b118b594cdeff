#pragma once
// The driving view: the car camera hangs behind and above the car, swings round after it as it
// turns (a little late, so a turn can be seen) and looks at the car's roof.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CarCameraFollow : public Behaviour {
 public:
  Ref<Transform> target;    // the car
  float distance = 8.0f;    // metres behind the car
  float height = 3.5f;      // metres above the car's origin
  float lookHeight = 1.2f;  // metres above the origin it looks at
  float follow = 4.0f;      // per second: how quickly it catches up with its place

  void on_enable() override;
  void late_update() override;

 private:
  [[nodiscard]] glm::vec3 wanted() const;
  bool placed_ = false;
};

}  // namespace hollyfen
