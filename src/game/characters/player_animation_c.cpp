#include "game/characters/player_animation_c.h"

#include "game/characters/player_input_controller_c.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/character_mover.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PlayerAnimationC, b_Animator, runMaxAnimationSpeed, player, mainModel, idle,
                   walk, run, die, moveVertical, GM);
HOLLYFEN_OPERATIONS(PlayerAnimationC, AnimationSpeedSet, AnimPlay);
HOLLYFEN_LINT(PlayerAnimationC, [](const PlayerAnimationC& a, LintReport& r) {
  if (a.b_Animator) return;
  // The clip mode plays these by name every frame.
  if (!a.idle) r.problem("idle", "the clip player mode needs an idle clip");
  if (!a.walk) r.problem("walk", "the clip player mode needs a walk clip");
  if (!a.run) r.problem("run", "the clip player mode needs a run clip");
});

namespace {

// The stick is "fully forward" above this; exactly at it nothing is shown.
constexpr float kFullStick = 0.9f;
constexpr float kDeadZone = 0.01f;

}  // namespace

void PlayerAnimationC::start() {
  GM = find<GameManager>();
  if (!player) player = object();
  if (!mainModel) mainModel = object();
  AnimationSpeedSet();
}

void PlayerAnimationC::AnimationSpeedSet() {
  if (b_Animator) {
    required_component<AnimationController>(mainModel).speed = runMaxAnimationSpeed;
  } else {
    required_component<ClipPlayer>(mainModel).set_clip_speed(run.name, runMaxAnimationSpeed);
  }
}

void PlayerAnimationC::AnimPlay() {
  log().debug("kjas");
  required_component<ClipPlayer>(mainModel).play(die.name);
}

bool PlayerAnimationC::sprinting() const {
  return required_component<PlayerInputControllerC>(object()).sprint;
}

void PlayerAnimationC::update() {
  // Paused: the character keeps the pose it had.
  if (time().time_scale() == 0.0f) return;

  if (b_Animator) {
    AnimationController& model = required_component<AnimationController>(mainModel);
    model.set_bool("run", false);
    model.set_bool("walk", false);
  } else {
    required_component<ClipPlayer>(mainModel).cross_fade(run.name);
  }
  moveVertical = input().get_axis("Vertical");

  // In the air: no walk or run flag, or the run clip.
  const CharacterMover& mover = required_component<CharacterMover>(player);
  if ((mover.collision_flags() & collided_below) == 0) return;

  if (b_Animator) {
    animate_with_controller(moveVertical);
  } else {
    animate_with_clips(moveVertical);
  }
}

void PlayerAnimationC::animate_with_controller(float mv) {
  const bool forward = mv > kDeadZone && mv < kFullStick;
  const bool full = mv > kFullStick;
  const bool backwards = mv < -kDeadZone;
  if (!forward && !full && !backwards) {
    // At rest, or exactly 0.9: both flags stay off, and a sprint's quicker playback ends.
    required_component<AnimationController>(object()).speed = 1.0f;
    return;
  }

  float playback = 1.0f;
  bool walking = true;
  if (full && sprinting()) {
    if (GM->Level == levels::kSprintShowsRun) {
      walking = false;  // this level shows the real run
    } else {
      playback = 1.5f;  // elsewhere a sprint is a quicker walk
    }
  }
  AnimationController& model = required_component<AnimationController>(mainModel);
  model.set_bool("walk", walking);
  model.set_bool("run", !walking);
  // The playback speed belongs to the controller on this component's own object.
  required_component<AnimationController>(object()).speed = playback;
}

void PlayerAnimationC::animate_with_clips(float mv) {
  ClipPlayer& clips = required_component<ClipPlayer>(mainModel);
  if (mv > kDeadZone && mv < kFullStick) {
    clips.cross_fade(walk.name);
  } else if (mv > kFullStick) {
    clips.cross_fade(sprinting() ? run.name : walk.name);
  } else {
    clips.cross_fade(idle.name);
  }
}

}  // namespace hollyfen
