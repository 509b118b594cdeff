#include "game/cutscenes/updated_cut_scene.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "game/core/game_manager.h"
#include "game/cutscenes/cut_scene_rules.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(UpdatedCutScene, GM, Camera, FinalPoint, CameraLookAt, SceneTime, MergeScene,
                   MergedScene, LastScene, StartSceneInstruction, MiddleScene, CarCam, PersonCam,
                   EnableSt, DisableSt, EnableEnd, DisableEnd, skip);
HOLLYFEN_OPERATIONS(UpdatedCutScene, EnableStart, DisableStart, EnableLast, DisableLast,
                    SkipAllScenes);
HOLLYFEN_REQUIRED(UpdatedCutScene, Camera, FinalPoint);
HOLLYFEN_LINT(UpdatedCutScene, [](const UpdatedCutScene& s, LintReport& r) {
  const SceneObject* last = s.LastScene.try_get();
  check_cut_scene(s, !last || last->get_component<UpdatedCutScene>(), r);
});

void UpdatedCutScene::update() {
  Transform& camera = Camera->transform();
  if (CameraLookAt) camera.look_at(CameraLookAt->transform());
  // A skipped scene's camera stops gliding.
  if (skipping()) return;
  // The same share of what is left each frame: the camera slows down as it nears the point and
  // covers about two thirds of the way in SceneTime seconds. No time constant puts it there.
  const float dt = time().delta_time();
  const float share = SceneTime > 0.0f ? std::clamp(dt / SceneTime, 0.0f, 1.0f) : 1.0f;
  camera.set_position(glm::mix(camera.position(), FinalPoint->transform().position(), share));
}

// A mid-level scene hides the play interface while it runs.
void UpdatedCutScene::middle_scene_started() { GM->GuiOff(); }
void UpdatedCutScene::middle_scene_ended() { GM->GuiOn(); }
void UpdatedCutScene::own_camera_off() { Camera->set_active(false); }

}  // namespace hollyfen
