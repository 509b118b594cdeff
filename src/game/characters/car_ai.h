#pragma once
// A car that drives itself round its route: before its first frame it switches on the car and
// its AI driver and hands the car's rigid body to the physics.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CarAI : public Behaviour {
 public:
  Ref<SceneObject> theCar;  // a CarController, a CarAIControl and a RigidBody

  void start() override;
};

}  // namespace hollyfen
