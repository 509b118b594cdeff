#pragma once
// Drifts an object (a target that walkers follow) at constant speeds along its own axes.

#include "platform/scene/component.h"

namespace hollyfen {

class TargetMove : public Behaviour {
 public:
  // Metres per second along the object's own axes.
  float forwardSpeed = 0.0f;
  float backSpeed = 0.0f;
  float rightSpeed = 0.0f;
  float leftSpeed = 0.0f;
  float upSpeed = 0.0f;
  float downSpeed = 0.0f;

  void update() override;
};

}  // namespace hollyfen
