/*
 * Enabling the component makes the camera jump to Pos, so Pos must be set first.
 */
#include "game/characters/camera_temp_pos.h"

#include "game/characters/camera_lerp.h"
#include "game/characters/rpg_camera.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CameraTempPos, Pos);
HOLLYFEN_OPERATIONS(CameraTempPos, CameraComeBack);

void CameraTempPos::on_enable() {
  transform().set_position(Pos->position());
  transform().set_rotation(Pos->rotation());
}

void CameraTempPos::CameraComeBack() { start_routine(ComeBack()); }

// CameraLerp goes off along with this component, leaving RPGCamera as the one of the three
// switched on. Switching itself off also lets the next enabling run on_enable and jump again.
Routine CameraTempPos::ComeBack() {
  co_await next_frame();
  required_component<RPGCamera>(object()).set_enabled(true);
  required_component<CameraLerp>(object()).set_enabled(false);
  set_enabled(false);
}

}  // namespace hollyfen
