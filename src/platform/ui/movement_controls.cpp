#include "platform/ui/movement_controls.h"

#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_touch_controls.h"

namespace hollyfen {

bool movement_controls_shown(Runtime& runtime) {
  bool any = false;
  for (Scene* scene : {&runtime.persistent_scene(), &runtime.scene()}) {
    for (const Joystick* stick : scene->find_all<Joystick>(true)) {
      any = true;
      if (stick->is_active_and_enabled() && Ui::shown(stick->object())) return true;
    }
    for (const VehicleTouchControls* car : scene->find_all<VehicleTouchControls>(true)) {
      any = true;
      if (car->live()) return true;
    }
  }
  return !any;
}

}  // namespace hollyfen
