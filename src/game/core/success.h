#pragma once
// The success camera: it starts where the driving or the main camera was and circles the
// level's point of interest until the success routine freezes game time. Indoors it stays in
// front of the walls its circle runs through.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class Success : public Behaviour {
 public:
  Ref<GameManager> GM;
  List<Ref<Transform>> Target;  // the point circled in each level, index = level number

  void start() override;
  void update() override;

  // Levels played in the car: the success view starts from the car camera.
  [[nodiscard]] static bool is_car_level(int level);

 private:
  glm::vec3 orbit_{
      0.0f};  // the point on the circle; the camera stands there unless a wall is in the way
};

}  // namespace hollyfen
