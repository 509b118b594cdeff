#pragma once
// Each time its element is enabled, the element flies in from outside the screen (above,
// below, left or right) to where it sits at that moment.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/easing.h"

namespace hollyfen {

// Where a fly-in starts.
enum class From { Up = 0, Down = 1, Left = 2, Right = 3 };

class FlyInAnimation : public Behaviour {
 public:
  Ref<SceneObject> objectToAnimate;  // empty: this component's own object
  float duration = 1.0f;             // seconds of game time
  float delay = 0.0f;                // seconds before the flight starts
  Ease tweenType = Ease::linear;
  From flyFrom = From::Up;

  [[nodiscard]] Ease TweenType() const { return tweenType; }
  void TweenType(Ease value) { tweenType = value; }
  [[nodiscard]] From FlyFrom() const { return flyFrom; }
  void FlyFrom(From value) { flyFrom = value; }
  [[nodiscard]] float Delay() const { return delay; }
  void Delay(float value) { delay = value; }
  [[nodiscard]] float Duration() const { return duration; }
  void Duration(float value) { duration = value; }

  void on_enable() override;
};

}  // namespace hollyfen
