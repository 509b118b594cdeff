#pragma once
// Chooses the playable character's idle, walk and run animation from the stick: bool
// parameters "walk" and "run" of an animation controller, or named clips of a clip player.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class PlayerAnimationC : public Behaviour {
 public:
  bool b_Animator = true;             // true: animation controller with bools; false: clip player
  float runMaxAnimationSpeed = 1.0f;  // playback speed applied once at start
  Ref<SceneObject> player;            // carries the character mover; its own object when unset
  Ref<SceneObject> mainModel;  // carries the controller or clip player; its own object when unset
  AnimationClip idle;
  AnimationClip walk;
  AnimationClip run;
  AnimationClip die;
  float moveVertical = 0.0f;  // the "Vertical" axis read this frame
  Ref<GameManager> GM;

  void start() override;
  void update() override;

  void AnimationSpeedSet();
  void AnimPlay();

 private:
  void animate_with_controller(float mv);
  void animate_with_clips(float mv);
  [[nodiscard]] bool sprinting() const;
};

}  // namespace hollyfen
