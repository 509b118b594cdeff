/*
 * Holds the state of the on-screen pedals and steering between interface events and the driving
 * code that polls it. The Set operations store cleaned values, the Release operations zero them
 * and put the slider back, and the getters pass them on only while live() holds.
 */
#include "platform/vehicle/vehicle_touch_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace hollyfen {

namespace {
float clean_input(float v, float lo, float hi) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

// Sets the slider silently so that its change handler does not run again during a release; the
// picture is therefore refreshed by hand. An unset slider is skipped.
void spring_back(const Ref<Slider>& slider) {
  if (Slider* s = slider.try_get()) {
    s->set_value_without_notify(0.0f);
    s->refresh_visuals();
  }
}
}  // namespace

void VehicleTouchControls::SetThrottle(float value) { throttle_ = clean_input(value, 0.0f, 1.0f); }
void VehicleTouchControls::SetReverse(float value) { reverse_ = clean_input(value, 0.0f, 1.0f); }
void VehicleTouchControls::SetBrake(float value) { brake_ = clean_input(value, 0.0f, 1.0f); }
void VehicleTouchControls::SetSteer(float value) { steer_ = clean_input(value, -1.0f, 1.0f); }

// The stored value is cleared here directly, since the silent slider reset sends no
// SetThrottle(0). The other releases work the same way.
void VehicleTouchControls::ReleaseThrottle() {
  throttle_ = 0.0f;
  spring_back(throttlePedal);
}
void VehicleTouchControls::ReleaseReverse() {
  reverse_ = 0.0f;
  spring_back(reversePedal);
}
void VehicleTouchControls::ReleaseBrake() {
  brake_ = 0.0f;
  spring_back(brakePedal);
}
void VehicleTouchControls::ReleaseSteer() {
  steer_ = 0.0f;
  spring_back(steering);
}

// Checked on each read, not on each set, so switching a canvas off takes effect at the next poll
// without any release event.
bool VehicleTouchControls::live() const {
  if (!is_active_and_enabled()) return false;
  // Every canvas from here up must be on: the game switches the vehicle canvas off at stops.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (const Canvas* c = t->object().get_component<Canvas>(); c && !c->enabled()) return false;
  }
  return true;
}

// Both pedals are 0 to 1, so the difference stays within -1 to 1: 0.75 throttle with 0.25 reverse
// gives 0.5, and both fully down cancel out.
float VehicleTouchControls::throttle() const { return live() ? throttle_ - reverse_ : 0.0f; }
float VehicleTouchControls::steer() const { return live() ? steer_ : 0.0f; }
float VehicleTouchControls::brake() const { return live() ? brake_ : 0.0f; }

extern const bool vehicle_touch_controls_registered;
const bool vehicle_touch_controls_registered = register_component<VehicleTouchControls>(
    "VehicleTouchControls", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, VehicleTouchControls,
                                               throttlePedal, reversePedal, brakePedal, steering)});
HOLLYFEN_OPERATIONS(VehicleTouchControls, SetThrottle, SetReverse, SetBrake, SetSteer,
                    ReleaseThrottle, ReleaseReverse, ReleaseBrake, ReleaseSteer);

}  // namespace hollyfen
