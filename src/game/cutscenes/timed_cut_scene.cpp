#include "game/cutscenes/timed_cut_scene.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/core/scene_switches.h"
#include "game/cutscenes/updated_cut_scene.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace hollyfen {

namespace {
// The scene plays this much longer than SceneTime says.
constexpr float kExtraSeconds = 4.0f;
// The fade covers the screen by then: cameras and objects switch unseen.
constexpr float kFadeCover = 1.0f;
}  // namespace

void TimedCutScene::start() {
  GM = find<GameManager>();
  GM->MainCamera->set_active(false);
  GM->CarCamera->set_active(false);
  start_routine(SceneRoutine());
  skip = GM->CutSceneSkipButton;
  if (MiddleScene) {
    middle_scene_started();
    return;
  }
  skip->object().set_active(true);
  // The button is shared and its listeners stay: a scene that is over is destroyed (its
  // listener never runs again), and one switched off is not the scene on screen.
  skip->onClick.add_listener(*this, [this] {
    if (object().active_in_hierarchy() && !SKIP) SkipAllScenes();
  });
}

Routine TimedCutScene::SceneRoutine() {
  EnableStart();
  DisableStart();
  co_await wait(SceneTime + kExtraSeconds);
  // A skip pressed in the last second must not fade and end the scene a second time.
  if (SKIP) co_return;
  skip->object().set_active(false);
  if (MergeScene) {
    GM->ImageFade();
    co_await wait(kFadeCover);
    MergedScene->set_active(true);
    EnableLast();
    DisableLast();
    destroy(object());
  } else if (StartSceneInstruction) {
    GM->ImageFade();
    co_await wait(kFadeCover);
    EnableLast();
    DisableLast();
    own_camera_off();
    // One camera comes back; with both flags set the instruction would start twice.
    if (PersonCam) {
      open_level_on_main_camera();
    } else if (CarCam) {
      GM->CarCamera->set_active(true);
      EnableLast();
      DisableLast();
      GM->LevelInstructions();
      destroy(object());
    }
    co_await wait(kFadeCover);
  } else if (MiddleScene) {
    GM->ImageFade();
    co_await wait(kFadeCover);
    if (PersonCam) GM->MainCamera->set_active(true);
    if (CarCam) GM->CarCamera->set_active(true);
    EnableLast();
    DisableLast();
    middle_scene_ended();
    destroy(object());
  } else {
    log().error(std::string(kind_) + " " + object().path() +
                " has no end mode: the scene stays on screen");
  }
}

void TimedCutScene::SkipAllScenes() {
  SceneTime = 0.0f;
  MergeScene = false;
  StartSceneInstruction = true;
  PersonCam = true;
  SKIP = true;
  skip->object().set_active(false);
  start_routine(SkipRoutine());
}

Routine TimedCutScene::SkipRoutine() {
  GM->ImageFade();
  co_await wait(kFadeCover);
  if (LastScene) {
    // The chain's last scene leaves the world as the whole chain would have.
    UpdatedCutScene& last = required_component<UpdatedCutScene>(LastScene);
    last.EnableLast();
    last.EnableStart();
  } else {
    EnableLast();
    DisableLast();
  }
  own_camera_off();
  open_level_on_main_camera();
}

void TimedCutScene::open_level_on_main_camera() {
  GM->MainCamera->set_active(true);
  GM->LevelInstructions();
  GM->LevelPositions();
  EnableLast();
  DisableLast();
  destroy(object());
}

void TimedCutScene::EnableStart() { set_all_active(EnableSt, true); }
void TimedCutScene::DisableStart() { set_all_active(DisableSt, false); }
void TimedCutScene::EnableLast() { set_all_active(EnableEnd, true); }
void TimedCutScene::DisableLast() { set_all_active(DisableEnd, false); }

void TimedCutScene::dump_state(nlohmann::json& out) const { out["SKIP"] = SKIP; }

}  // namespace hollyfen
