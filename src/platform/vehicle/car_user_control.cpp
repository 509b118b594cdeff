/*
 * Reads the player's keys or stick and the optional on-screen controls each fixed step, merges
 * them and hands the result to the CarController on the same object, which does the clamping.
 */
#include "platform/vehicle/car_user_control.h"

#include <cmath>

#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_touch_controls.h"

namespace hollyfen {

namespace {
// The input further from rest wins, so neither source masks the other.
float stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

void CarUserControl::physics_update() {
  CarController* car = get_component<CarController>();
  if (!car) return;
  const Input& input = runtime().service<Input>();
  float throttle = input.get_axis("Vertical");
  float steer = input.get_axis("Horizontal");
  float brake = input.get_key(Key::space) ? 1.0f : 0.0f;
  if (const VehicleTouchControls* touch = touchControls.try_get()) {
    // Sign is kept while size decides: 0.3 from the stick against -0.8 from the screen gives -0.8.
    // On a tie the stick or keys win.
    throttle = stronger(throttle, touch->throttle());
    steer = stronger(steer, touch->steer());
    brake = std::max(brake, touch->brake());
  }
  car->drive(throttle, steer, brake);
}

// The car keeps its last inputs until told otherwise, so without this it would go on driving with
// the throttle last held.
void CarUserControl::on_disable() {
  if (CarController* car = get_component<CarController>()) car->drive(0.0f, 0.0f, 0.0f);
}

extern const bool car_user_control_registered;
const bool car_user_control_registered = register_component<CarUserControl>(
    "CarUserControl", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, CarUserControl, touchControls)});

}  // namespace hollyfen
