#pragma once
// The autoplay bot's driving: once the player is the car, it drives to the target it is given
// the way a player on a phone does, with the driving interface's sliders (steering, gas, brake,
// back) found on screen by their labels. It looks at what a player sees: where the car is and
// which way it points, how fast it goes, the other cars on the road ahead.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ui.h"

namespace hollyfen {

class Runtime;
class SceneObject;

class BotDriver {
 public:
  explicit BotDriver(Runtime& runtime) : runtime_(runtime) {}

  // The driven car (tagged "Player", its player driving switched on), or nullptr.
  [[nodiscard]] SceneObject* driven_car() const;

  // One decision towards `goal` (none: stop), with the interface as it is on screen now
  // (`shown`). `status` says what it does, for reports.
  void drive(SceneObject& car, const std::optional<glm::vec3>& goal,
             const std::vector<PressableInfo>& shown, std::string& status);
  // Lets go of every control it holds.
  void let_go();

 private:
  // Notes the driving interface's sliders among what is shown (the pedals are gone at stops).
  void look(const std::vector<PressableInfo>& shown);
  bool set(const char* label, float value);
  [[nodiscard]] bool car_ahead(const SceneObject& car, float range) const;

  Runtime& runtime_;
  std::vector<PressableInfo> sliders_;
  double stuck_since_ = -1.0;
  double backing_until_ = -1.0;
  float steer_ = 0.0f;
  bool holding_ = false;
};

}  // namespace hollyfen
