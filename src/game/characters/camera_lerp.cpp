#include "game/characters/camera_lerp.h"

#include <algorithm>

#include "game/characters/rpg_camera.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CameraLerp, Pos, time, Move, temp, tempRot);
HOLLYFEN_OPERATIONS(CameraLerp, CameraComeBack);

void CameraLerp::on_enable() {
  temp = transform().position();
  tempRot = transform().rotation();
  Move = true;
  start_routine(StopAfterWait());
}

Routine CameraLerp::StopAfterWait() {
  required_component<RPGCamera>(object()).set_enabled(false);
  co_await wait(time);
  Move = false;
}

void CameraLerp::update() {
  if (!Move) return;
  // Without a marker there is nowhere to glide: the glide ends here, so the fault (raised below)
  // is logged once rather than on every frame of the glide.
  if (!Pos) Move = false;
  // An exponential approach: each frame covers the same share of what is left, about 86 %
  // of the way in `time` seconds. A glide of no duration jumps.
  const float dt = Component::time().delta_time();
  const float share = time > 0.0f ? std::clamp(dt / (time * 0.5f), 0.0f, 1.0f) : 1.0f;
  Transform& camera = transform();
  camera.set_position(glm::mix(camera.position(), Pos->position(), share));
  camera.set_rotation(glm::slerp(camera.rotation(), Pos->rotation(), share));
}

void CameraLerp::CameraComeBack() {
  // The glide back aims at the marker, which now holds the pose the camera had when the
  // glide began.
  Pos->set_position(temp);
  Pos->set_rotation(tempRot);
  Move = true;
  start_routine(StopAfterChat());
}

Routine CameraLerp::StopAfterChat() {
  co_await wait(time);
  required_component<RPGCamera>(object()).set_enabled(true);
  set_enabled(false);
  Move = false;
}

}  // namespace hollyfen
