#pragma once
// Pushes the rigid body on its object once, `delay` seconds of game time after it starts:
// a kick in a demo scene, a shove in a test level. `force` is in world axes.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace hollyfen {

class TimedForce : public Behaviour {
 public:
  glm::vec3 force{0.0f};  // newtons over one fixed step (or newton-seconds with `impulse`)
  float delay = 0.0f;     // seconds of game time
  bool impulse = false;

  void start() override;

 private:
  Routine Push();
};

}  // namespace hollyfen
