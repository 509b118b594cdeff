#include "game/minigames/play_game.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/scene_switches.h"
#include "game/minigames/foot_ball.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PlayGame, Controls, GM, ft, SceneCam);
HOLLYFEN_REQUIRED(PlayGame, Controls, ft, SceneCam);

void PlayGame::start() { GM = find<GameManager>(); }

void PlayGame::on_trigger_stay(Collider& other) {
  SceneObject& o = other.object();
  if (o.compare_tag(tags::FootBall)) ballIn = true;
  if (!o.compare_tag(tags::Player)) return;
  playerIn = true;
  GM->MainCamera->set_active(false);
  SceneCam->set_active(true);
  GM->GuiOff();
  GM->CharacterControlsOff();
  GM->PlayModeGUI[0]->set_active(true);
  const auto& zone_children = GM->LevelZones[GM->Level]->transform().children();
  if (zone_children.empty()) throw MissingReference("a first child of the level zone");
  zone_children.front()->object().set_active(true);
  animator_of(*GM->Mother).applyRootMotion = false;
  // She watches from where she stepped in: a key still held would otherwise walk her on into
  // the football camera's view (the hidden stick stops only touch play).
  set_movement_enabled(*GM->Mother, false);
}

void PlayGame::on_trigger_exit(Collider& other) {
  if (other.object().compare_tag(tags::FootBall)) ballIn = false;
}

void PlayGame::update() {
  // Once the game is won or lost the passes are over: the controls stay hidden under the panel.
  if (!ballIn || !playerIn || ft->over()) {
    Controls->set_active(false);
    return;
  }
  Controls->set_active(true);
  if (ft->daughter_turn()) {
    ft->Ins->text = "Pass the Ball to Your Daughter";
    ft->Left->set_active(true);
    ft->Right->set_active(false);
  } else {
    ft->Ins->text = "Pass the Ball to Your Son";
    ft->Right->set_active(true);
    ft->Left->set_active(false);
  }
}

}  // namespace hollyfen
