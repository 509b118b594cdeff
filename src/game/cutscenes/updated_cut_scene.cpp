#include "game/cutscenes/updated_cut_scene.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/core/game_manager.h"
#include "game/core/scene_switches.h"
#include "game/cutscenes/cut_scene_rules.h"
#include "platform/data/reflect.h"
#include "platform/log/log.h"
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

namespace {
constexpr float kCutExtraSeconds = 4.0f;
constexpr float kCutFadeCover = 1.0f;
}  // namespace

void UpdatedCutScene::start() {
  GM = find<GameManager>();
  GM->MainCamera->set_active(false);
  GM->CarCamera->set_active(false);
  start_routine(SceneRoutine());
  skip = GM->CutSceneSkipButton;
  if (MiddleScene) {
    GM->GuiOff();
    return;
  }
  skip->object().set_active(true);
  skip->onClick.add_listener(*this, [this] {
    if (object().active_in_hierarchy() && !SKIP) SkipAllScenes();
  });
}

void UpdatedCutScene::update() {
  Transform& camera = Camera->transform();
  if (CameraLookAt) camera.look_at(CameraLookAt->transform());
  if (SKIP) return;
  // The same share of what is left each frame: the camera slows down as it nears the point and
  // covers about two thirds of the way in SceneTime seconds. No time constant puts it there.
  const float dt = time().delta_time();
  const float share = SceneTime > 0.0f ? std::clamp(dt / SceneTime, 0.0f, 1.0f) : 1.0f;
  camera.set_position(glm::mix(camera.position(), FinalPoint->transform().position(), share));
}

Routine UpdatedCutScene::SceneRoutine() {
  EnableStart();
  DisableStart();
  co_await wait(SceneTime + kCutExtraSeconds);
  if (SKIP) co_return;
  skip->object().set_active(false);
  if (MergeScene) {
    GM->ImageFade();
    co_await wait(kCutFadeCover);
    MergedScene->set_active(true);
    EnableLast();
    DisableLast();
    destroy(object());
  } else if (StartSceneInstruction) {
    GM->ImageFade();
    co_await wait(kCutFadeCover);
    EnableLast();
    DisableLast();
    Camera->set_active(false);
    if (PersonCam) {
      GM->MainCamera->set_active(true);
      GM->LevelInstructions();
      GM->LevelPositions();
      EnableLast();
      DisableLast();
      destroy(object());
    } else if (CarCam) {
      GM->CarCamera->set_active(true);
      EnableLast();
      DisableLast();
      GM->LevelInstructions();
      destroy(object());
    }
    co_await wait(kCutFadeCover);
  } else if (MiddleScene) {
    GM->ImageFade();
    co_await wait(kCutFadeCover);
    if (PersonCam) GM->MainCamera->set_active(true);
    if (CarCam) GM->CarCamera->set_active(true);
    EnableLast();
    DisableLast();
    GM->GuiOn();
    destroy(object());
  } else {
    log().error("UpdatedCutScene " + object().path() +
                " has no end mode: the scene stays on screen");
  }
}

void UpdatedCutScene::SkipAllScenes() {
  SceneTime = 0.0f;
  MergeScene = false;
  StartSceneInstruction = true;
  PersonCam = true;
  SKIP = true;
  skip->object().set_active(false);
  start_routine(SkipRoutine());
}

Routine UpdatedCutScene::SkipRoutine() {
  GM->ImageFade();
  co_await wait(kCutFadeCover);
  if (LastScene) {
    UpdatedCutScene& last = required_component<UpdatedCutScene>(LastScene);
    last.EnableLast();
    last.EnableStart();
  } else {
    EnableLast();
    DisableLast();
  }
  Camera->set_active(false);
  GM->MainCamera->set_active(true);
  GM->LevelInstructions();
  GM->LevelPositions();
  EnableLast();
  DisableLast();
  destroy(object());
}

void UpdatedCutScene::EnableStart() { set_all_active(EnableSt, true); }
void UpdatedCutScene::DisableStart() { set_all_active(DisableSt, false); }
void UpdatedCutScene::EnableLast() { set_all_active(EnableEnd, true); }
void UpdatedCutScene::DisableLast() { set_all_active(DisableEnd, false); }

void UpdatedCutScene::dump_state(nlohmann::json& out) const { out["SKIP"] = SKIP; }

}  // namespace hollyfen
