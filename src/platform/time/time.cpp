/*
 * Advances the real and the scaled clock once per frame.
 */
#include "platform/time/time.h"

#include <cmath>

namespace hollyfen {

void Time::set_scale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) return;
  scale_ = scale;
}

void Time::begin_frame(double unscaled_seconds) {
  ++frame_;
  unscaled_delta_ = unscaled_seconds;
  unscaled_time_ += unscaled_seconds;
  // At scale 0.5, a 0.02 s frame adds 0.01 s.
  delta_ = unscaled_seconds * static_cast<double>(scale_);
  time_ += delta_;
}

}  // namespace hollyfen
