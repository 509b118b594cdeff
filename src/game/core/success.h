#pragma once
// The success camera: it starts where the driving or the main camera was and circles the
// level's point of interest until the success routine freezes game time.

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
};

}  // namespace hollyfen
