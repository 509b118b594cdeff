#pragma once
// The frame clock. Game time advances by the frame's duration times the time scale; a scale of 0
// freezes routines, delayed calls, tweens, physics and everything that multiplies by delta_time().

#include <cstdint>

namespace hollyfen {

class Time {
 public:
  // Seconds of game time since the runtime started, at the start of this frame.
  [[nodiscard]] double time() const { return time_; }
  // Seconds of game time of this frame.
  [[nodiscard]] float delta_time() const { return static_cast<float>(delta_); }
  [[nodiscard]] float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_); }
  [[nodiscard]] double unscaled_time() const { return unscaled_time_; }
  [[nodiscard]] float time_scale() const { return scale_; }
  // Negative or non-finite scales are refused (the scale stays as it was).
  void set_scale(float scale);
  [[nodiscard]] uint64_t frame_count() const { return frame_; }
  [[nodiscard]] static constexpr float fixed_delta_time() { return 0.02f; }

  // Called by the runtime at the start of each frame.
  void begin_frame(double unscaled_seconds);

 private:
  double time_ = 0.0;
  double delta_ = 0.0;
  double unscaled_delta_ = 0.0;
  double unscaled_time_ = 0.0;
  float scale_ = 1.0f;
  uint64_t frame_ = 0;
};

}  // namespace hollyfen
