#pragma once
// One camera of a cut scene, with its own timing and path: switched on with the scene's start
// list, it waits `Delay` seconds, then takes the view (the most recently switched-on cut-scene
// camera is the one drawn, so a later shot cuts from an earlier one) and moves from where it
// stands through the `Path` points in `Seconds`, easing in and out, facing `LookAt` if set.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CutSceneCamera : public Behaviour {
 public:
  float Delay = 0.0f;         // seconds after the object comes on before this shot starts
  List<Ref<Transform>> Path;  // the points it moves through, in order; may be empty (a still shot)
  float Seconds = 1.0f;       // seconds to travel the whole path
  Ref<Transform> LookAt;      // optional: what it keeps facing

  void on_enable() override;
  void update() override;

 private:
  float elapsed_ = 0.0f;
  glm::vec3 from_{0.0f};
  bool shooting_ = false;
};

}  // namespace hollyfen
