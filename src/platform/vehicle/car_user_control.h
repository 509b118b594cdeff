#pragma once
// The player driving component: each fixed step it drives the car on the same object from the
// stick or keys (axis "Vertical" = throttle, negative = reverse; axis "Horizontal" = steering;
// space = brake) and from the on-screen driving interface, whichever is pushed further.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CarController;
class VehicleTouchControls;

class CarUserControl : public Behaviour {
 public:
  Ref<VehicleTouchControls> touchControls;  // the vehicle canvas's controls; optional

  void physics_update() override;
  void on_disable() override;
};

}  // namespace hollyfen
