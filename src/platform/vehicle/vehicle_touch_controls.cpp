#include "platform/vehicle/vehicle_touch_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace hollyfen {

namespace {
float clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

void VehicleTouchControls::SetThrottle(float value) { throttle_ = clean(value, 0.0f, 1.0f); }
void VehicleTouchControls::SetReverse(float value) { reverse_ = clean(value, 0.0f, 1.0f); }
void VehicleTouchControls::SetBrake(float value) { brake_ = clean(value, 0.0f, 1.0f); }
void VehicleTouchControls::SetSteer(float value) { steer_ = clean(value, -1.0f, 1.0f); }

bool VehicleTouchControls::live() const {
  if (!is_active_and_enabled()) return false;
  // Every canvas from here up must be on: the game switches the vehicle canvas off at stops.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (const Canvas* c = t->object().get_component<Canvas>(); c && !c->enabled()) return false;
  }
  return true;
}

float VehicleTouchControls::throttle() const { return live() ? throttle_ - reverse_ : 0.0f; }
float VehicleTouchControls::steer() const { return live() ? steer_ : 0.0f; }
float VehicleTouchControls::brake() const { return live() ? brake_ : 0.0f; }

extern const bool vehicle_touch_controls_registered;
const bool vehicle_touch_controls_registered =
    register_component<VehicleTouchControls>("VehicleTouchControls", {});
HOLLYFEN_OPERATIONS(VehicleTouchControls, SetThrottle, SetReverse, SetBrake, SetSteer);

}  // namespace hollyfen
