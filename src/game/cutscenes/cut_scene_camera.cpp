/*
 * Runs one timed camera move. on_enable resets the clock, records the starting position and
 * switches the Camera off. update adds up frame time, switches the Camera on once Delay has
 * passed, then places the transform along Path.
 */
#include "game/cutscenes/cut_scene_camera.h"

#include <algorithm>

#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CutSceneCamera, Delay, Path, Seconds, LookAt);
HOLLYFEN_LINT(CutSceneCamera, [](const CutSceneCamera& c, LintReport& r) {
  const Camera* cam = c.object().get_component<Camera>();
  if (!cam) {
    r.problem("", "a cut-scene camera needs a Camera on its object");
  } else if (cam->kind != CameraKind::cutscene) {
    r.problem("",
              "a cut-scene camera's Camera must be of kind cutscene to take the view from the "
              "game's cameras");
  }
});

void CutSceneCamera::on_enable() {
  elapsed_ = 0.0f;
  from_ = transform().position();
  shooting_ = false;
  // Until its shot starts, an earlier camera of the scene keeps the view.
  required_component<Camera>(object()).set_enabled(false);
}

void CutSceneCamera::update() {
  elapsed_ += time().delta_time();
  if (elapsed_ < Delay) return;
  if (!shooting_) {
    shooting_ = true;
    required_component<Camera>(object()).set_enabled(true);
  }
  const int n = Path.length();
  if (n > 0) {
    // Zero or negative Seconds skips the division and puts the camera at the last point at once.
    const float t = Seconds > 0.0f ? std::clamp((elapsed_ - Delay) / Seconds, 0.0f, 1.0f) : 1.0f;
    const float eased = t * t * (3.0f - 2.0f * t);
    // Each leg of the path takes the same share of the time.
    const float along = eased * static_cast<float>(n);
    // At the end along equals n, so the cap keeps the last leg and the mix lands on its end point.
    // With two points, along 1.5 is halfway from Path[0] to Path[1].
    const int leg = std::min(static_cast<int>(along), n - 1);
    const glm::vec3 a = leg == 0 ? from_ : Path[leg - 1]->position();
    const glm::vec3 b = Path[leg]->position();
    transform().set_position(glm::mix(a, b, along - static_cast<float>(leg)));
  }
  // Done after the move, so the facing fits this frame's position.
  if (LookAt) transform().look_at(*LookAt);
}

}  // namespace hollyfen
