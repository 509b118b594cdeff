#include "game/minigames/input_scene.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "game/core/game_manager.h"
#include "game/tasks/task_steps.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(InputScene, Camera, FinalPoint, CameraLookAt, SceneTime, StartDelay, MergeScene,
                   MergedScene, CarCam, PersonCam, EnableSt, DisableSt, ClickEnable, ClickDisable,
                   EnableEnd, DisableEnd, InputSceneBtn);
HOLLYFEN_OPERATIONS(InputScene, ClickToTask, EnableStart, DisableStart, EnableLast, DisableLast);
HOLLYFEN_REQUIRED(InputScene, Camera, FinalPoint);
HOLLYFEN_LINT(InputScene, [](const InputScene& s, LintReport& r) {
  if (s.MergeScene && !s.MergedScene)
    r.problem("MergedScene", "MergeScene is set but there is no scene to merge to");
});

namespace {
// The fade covers the screen by then: cameras and objects switch unseen.
constexpr float kFadeCover = 1.0f;
}  // namespace

void InputScene::start() {
  GM = find<GameManager>();
  GM->MainCamera->set_active(false);
  GM->CarCamera->set_active(false);
  InputSceneBtn = GM->InputSceneButton;
  start_routine(StartScene());
  GM->GuiOff();
  // The button is shared by every camera scene of the level and its listeners stay: a scene
  // that is over is destroyed, so its listener never runs again, and one that is switched off
  // is not the scene on screen.
  InputSceneBtn->onClick.add_listener(*this, [this] {
    if (object().active_in_hierarchy()) ClickToTask();
  });
}

Routine InputScene::StartScene() {
  co_await wait(StartDelay);
  EnableStart();
  DisableStart();
}

void InputScene::update() {
  Transform& camera = Camera->transform();
  if (CameraLookAt) camera.look_at(CameraLookAt->transform());
  // An exponential approach: about 63 % of what is left every SceneTime seconds, never quite
  // there. No time constant (or a frame longer than it) puts the camera on the point.
  const float dt = time().delta_time();
  const float share = SceneTime > 0.0f ? std::clamp(dt / SceneTime, 0.0f, 1.0f) : 1.0f;
  camera.set_position(glm::mix(camera.position(), FinalPoint->transform().position(), share));
}

void InputScene::ClickToTask() { start_routine(EndScene()); }

Routine InputScene::EndScene() {
  InputSceneBtn->object().set_active(false);
  GM->start_routine(GM->fading());
  co_await wait(kFadeCover);
  if (MergeScene) {
    // Cameras and interface are the merged scene's to give back.
    MergedScene->set_active(true);
    EnableLast();
    DisableLast();
  } else {
    if (PersonCam) GM->MainCamera->set_active(true);
    if (CarCam) GM->CarCamera->set_active(true);
    EnableLast();
    DisableLast();
    GM->GuiOn();
  }
  destroy(object());
}

void InputScene::EnableStart() { set_all_active(EnableSt, true); }
void InputScene::DisableStart() { set_all_active(DisableSt, false); }
void InputScene::EnableLast() { set_all_active(EnableEnd, true); }
void InputScene::DisableLast() { set_all_active(DisableEnd, false); }

}  // namespace hollyfen
