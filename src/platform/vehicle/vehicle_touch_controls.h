#pragma once
// The on-screen driving interface's state: pedals and steering, set by the interface's
// elements (or the client's touch handling) through the operations below. It counts only while
// it is active and enabled and its canvas (the vehicle canvas) is enabled: the game switches
// the canvas on while driving and off at every stop.

#include "platform/scene/component.h"

namespace hollyfen {

class VehicleTouchControls : public Behaviour {
 public:
  // Operations for interface elements (held pedals send 1 on press and 0 on release).
  void SetThrottle(float value);  // 0 .. 1
  void SetReverse(float value);   // 0 .. 1
  void SetBrake(float value);     // 0 .. 1
  void SetSteer(float value);     // -1 (left) .. 1 (right)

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
