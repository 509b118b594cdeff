/*
 * Hands a car over to its AI driver once, in start, and does nothing per frame.
 */
#include "game/characters/car_ai.h"

#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CarAI, theCar);
HOLLYFEN_REQUIRED(CarAI, theCar);
// An empty theCar passes this check without a report, because HOLLYFEN_REQUIRED already covers it;
// only an assigned car is tested for its three components.
HOLLYFEN_LINT(CarAI, [](const CarAI& c, LintReport& r) {
  if (const SceneObject* car = c.theCar.try_get();
      car && (!car->get_component<CarController>() || !car->get_component<CarAIControl>() ||
              !car->get_component<RigidBody>())) {
    r.problem("theCar", "the car needs a CarController, a CarAIControl and a RigidBody");
  }
});

void CarAI::start() {
  required_component<CarController>(theCar).set_enabled(true);
  required_component<CarAIControl>(theCar).set_enabled(true);
  // A kinematic body ignores forces, so the car could not be driven by the physics while this
  // stayed set.
  required_component<RigidBody>(theCar).isKinematic = false;
}

}  // namespace hollyfen
