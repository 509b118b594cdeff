#include "game/characters/sprint.h"

#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Sprint, GM, Player);
HOLLYFEN_OPERATIONS(Sprint, Fast, Slow);

namespace {

// What both buttons give at once; a sprint that stays on raises it to sprintSpeed next frame.
constexpr float kButtonSpeed = 4.0f;

}  // namespace

void Sprint::start() {
  GM = find<GameManager>();
  Player = GM->Player;
}

void Sprint::set_sprint(bool on) {
  // After a hand-over the button is the new member's: the level's first player is not the one
  // on screen any more. A button that has no player at all stays a fault of the scene.
  if (GM && Player) {
    if (SceneObject* now = GM->played()) Player = now;
  }
  required_component<PlayerInputControllerC>(Player).sprint = on;
  required_component<PlayerMove>(Player).speed = kButtonSpeed;
}

void Sprint::Fast() { set_sprint(true); }

void Sprint::Slow() { set_sprint(false); }

}  // namespace hollyfen
