#include "game/minigames/fail_football.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/minigames/foot_ball.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(FailFootball, failText, GM);
HOLLYFEN_OPERATIONS(FailFootball, FailInSceonds);
HOLLYFEN_REQUIRED(FailFootball, failText);

void FailFootball::start() { GM = find<GameManager>(); }

void FailFootball::on_trigger_enter(Collider& other) {
  if (!other.object().compare_tag(tags::FootBall)) return;
  // A ball that rolls off after the level is decided (the winning pass, a wrong pass, a
  // ball already lost here) changes nothing: one outcome per play.
  if (FootBall* ball = other.object().get_component<FootBall>()) {
    if (ball->over()) return;
    ball->set_over();
  }
  failText->set_active(true);
  invoke("FailInSceonds", 4.0f, [this] { FailInSceonds(); });
}

void FailFootball::FailInSceonds() {
  failText->set_active(false);
  GM->failLevel();
}

}  // namespace hollyfen
