#pragma once
// The on-screen driving interface's state: pedals and steering, set by the interface's
// elements (or the client's touch handling) through the operations below. It counts only while
// it is active and enabled and its canvas (the vehicle canvas) is enabled: the game switches
// the canvas on while driving and off at every stop.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Slider;

class VehicleTouchControls : public Behaviour {
 public:
  // The sliders that drive the operations below, put back to rest when they are let go
  // (pedals up, steering straight); each optional.
  Ref<Slider> throttlePedal;
  Ref<Slider> reversePedal;
  Ref<Slider> brakePedal;
  Ref<Slider> steering;

  // Operations for interface elements (held pedals send 1 on press and 0 on release; sliders
  // send their value as they move).
  void SetThrottle(float value);  // 0 .. 1
  void SetReverse(float value);   // 0 .. 1
  void SetBrake(float value);     // 0 .. 1
  void SetSteer(float value);     // -1 (left) .. 1 (right)
  // Letting go: the value is 0 again and the element springs back (for a slider's onRelease).
  void ReleaseThrottle();
  void ReleaseReverse();
  void ReleaseBrake();
  void ReleaseSteer();

  // Throttle -1 .. 1 (reverse negative), steer -1 .. 1, brake 0 .. 1; zero while not live.
  [[nodiscard]] float throttle() const;
  [[nodiscard]] float steer() const;
  [[nodiscard]] float brake() const;
  [[nodiscard]] bool live() const;

 private:
  float throttle_ = 0.0f;
  float reverse_ = 0.0f;
  float brake_ = 0.0f;
  float steer_ = 0.0f;
};

}  // namespace hollyfen
