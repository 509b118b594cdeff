#include "game/cutscenes/multiple_cams_scene.h"

#include <nlohmann/json.hpp>

#include "game/core/game_manager.h"
#include "game/core/scene_switches.h"
#include "game/cutscenes/cut_scene_rules.h"
#include "game/cutscenes/updated_cut_scene.h"
#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MultipleCamsScene, GM, SceneTime, MergeScene, MergedScene, LastScene,
                   StartSceneInstruction, MiddleScene, CarCam, PersonCam, EnableSt, DisableSt,
                   EnableEnd, DisableEnd, skip);
HOLLYFEN_OPERATIONS(MultipleCamsScene, EnableStart, DisableStart, EnableLast, DisableLast,
                    SkipAllScenes);
HOLLYFEN_LINT(MultipleCamsScene, [](const MultipleCamsScene& s, LintReport& r) {
  const SceneObject* last = s.LastScene.try_get();
  check_cut_scene(s, !last || last->get_component<UpdatedCutScene>(), r);
});

namespace {
// The scene plays this much longer than SceneTime says.
constexpr float kExtraSeconds = 4.0f;
// The fade covers the screen by then: cameras and objects switch unseen.
constexpr float kFadeCover = 1.0f;
}  // namespace

void MultipleCamsScene::start() {
  GM = find<GameManager>();
  GM->MainCamera->set_active(false);
  GM->CarCamera->set_active(false);
  start_routine(SceneRoutine());
  skip = GM->CutSceneSkipButton;
  if (!MiddleScene) {
    skip->object().set_active(true);
    // The button is shared and its listeners stay: a scene that is over is destroyed (its
    // listener never runs again), and one switched off is not the scene on screen.
    skip->onClick.add_listener(*this, [this] {
      if (object().active_in_hierarchy() && !SKIP) SkipAllScenes();
    });
  }
}

Routine MultipleCamsScene::SceneRoutine() {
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
    // One camera comes back; with both flags set the instruction would start twice.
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
    co_await wait(kFadeCover);
  } else if (MiddleScene) {
    GM->ImageFade();
    co_await wait(kFadeCover);
    if (PersonCam) GM->MainCamera->set_active(true);
    if (CarCam) GM->CarCamera->set_active(true);
    EnableLast();
    DisableLast();
    destroy(object());
  } else {
    log().error("MultipleCamsScene " + object().path() +
                " has no end mode: the scene stays on screen");
  }
}

void MultipleCamsScene::SkipAllScenes() {
  SceneTime = 0.0f;
  MergeScene = false;
  StartSceneInstruction = true;
  PersonCam = true;
  SKIP = true;
  skip->object().set_active(false);
  start_routine(SkipRoutine());
}

Routine MultipleCamsScene::SkipRoutine() {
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
  GM->MainCamera->set_active(true);
  GM->LevelInstructions();
  GM->LevelPositions();
  EnableLast();
  DisableLast();
  destroy(object());
}

void MultipleCamsScene::EnableStart() { set_all_active(EnableSt, true); }
void MultipleCamsScene::DisableStart() { set_all_active(DisableSt, false); }
void MultipleCamsScene::EnableLast() { set_all_active(EnableEnd, true); }
void MultipleCamsScene::DisableLast() { set_all_active(DisableEnd, false); }

void MultipleCamsScene::dump_state(nlohmann::json& out) const { out["SKIP"] = SKIP; }

}  // namespace hollyfen
