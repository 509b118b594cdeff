/*
 * Turns the control's value and the W and S keys into animation parameters once per frame. The
 * control is applied first and the keys second, so a key pressed or released in that frame has the
 * last word. RunFast flips the run flag reached through GameManager, and late_update reads it
 * afresh each frame.
 */
#include "game/characters/player_control.h"

#include "game/characters/control_value.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PlayerControl, CurrentPlayer);
HOLLYFEN_OPERATIONS(PlayerControl, RunFast, abc);
HOLLYFEN_REQUIRED(PlayerControl, CurrentPlayer);

namespace {

constexpr float kCentre = 0.5f;
constexpr float kRunPlayback = 1.6f;

void set_walk_back_run(AnimationController& anim, bool walk, bool back, bool run) {
  anim.set_bool("walk", walk);
  anim.set_bool("back", back);
  anim.set_bool("run", run);
}

}  // namespace

void PlayerControl::late_update() {
  AnimationController& anim = required_component<AnimationController>(CurrentPlayer);
  const bool run = GameManager::Run(runtime());

  const float value = control_value(object());
  // A value of 0.3 means back and 0.8 means walk. At exactly 0.5, where abc puts the control,
  // neither branch runs and the parameters keep their last values.
  if (value < kCentre) {
    set_walk_back_run(anim, false, true, false);
  } else if (value > kCentre) {
    // Running is the walk state played faster.
    anim.speed = run ? kRunPlayback : 1.0f;
    anim.set_bool("walk", true);
    anim.set_bool("back", false);
  }

  const Input& in = input();
  if (in.get_key_down(Key::s)) {
    set_walk_back_run(anim, false, true, false);
  } else if (in.get_key_down(Key::w)) {
    // Unlike the control, W picks a separate state: run with the flag on, walk with it off.
    set_walk_back_run(anim, !run, false, run);
  }
  if (in.get_key_up(Key::s)) set_walk_back_run(anim, false, false, false);
  if (in.get_key_up(Key::w)) set_walk_back_run(anim, false, false, false);
}

void PlayerControl::RunFast() {
  // Bound by reference so that the toggle reaches the shared flag, not a local copy.
  bool& run = GameManager::Run(runtime());
  run = !run;
}

void PlayerControl::abc() { set_control_value(object(), kCentre); }

}  // namespace hollyfen
