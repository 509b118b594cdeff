/*
 * Gives each camera kind a rank and stamps a camera with a fresh ordinal each time it is enabled;
 * RenderWorld::active_camera() compares the rank first, then the ordinal.
 */
#include "platform/render/camera.h"

#include "platform/data/reflect.h"
#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

int camera_rank(CameraKind kind) {
  switch (kind) {
    case CameraKind::main: return 0;
    case CameraKind::car: return 1;
    case CameraKind::cutscene:
    case CameraKind::success: return 2;
  }
  return 0;
}

void Camera::on_enable() { enabled_order_ = runtime().service<RenderWorld>().next_camera_order(); }

HOLLYFEN_ENUM(CameraKind, main, car, cutscene, success);
HOLLYFEN_COMPONENT(Camera, fieldOfView, near, far, kind, clearColor);

}  // namespace hollyfen
