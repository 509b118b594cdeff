/*
 * Plays a passing game in which count, the passes made so far, decides what a pass means. Each
 * pass is a timed routine: it places the player, kicks the ball out, counts the pass, has the
 * child kick it back and puts the ball at Myparticle's position. A pass to the son on the
 * daughter's turn loses, and a pass to the daughter at count 5 wins. Once over_ is set, neither
 * button starts a new pass.
 */
#include "game/minigames/foot_ball.h"

#include <glm/glm.hpp>

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(FootBall, Daughter, Son, Player, kick, GM, Ins, count, myButtons, Myparticle,
                   Left, Right, PlayerPosition);
HOLLYFEN_OPERATIONS(FootBall, FatherToDaughter, FatherToSon);
HOLLYFEN_REQUIRED(FootBall, Daughter, Son, Player, Ins, Myparticle, Left, Right, PlayerPosition);
HOLLYFEN_LINT(FootBall, [](const FootBall& ball, LintReport& report) {
  if (ball.myButtons.length() < 2)
    report.problem("myButtons", "the passing game needs its two pass buttons");
  if (!ball.object().get_component<RigidBody>()) report.problem("", "the ball needs a RigidBody");
  if (!ball.object().compare_tag(tags::FootBall))
    report.problem("", "the ball must be tagged \"FootBall\"");
});

namespace {
// The kick, in newtons for one physics step: along the pass, across it, and a little lift.
constexpr float kAlong = 800.0f;
constexpr float kAcross = 250.0f;
constexpr float kLift = 50.0f;
}  // namespace

// Counting from 0, the order is daughter, son, son, daughter, son, daughter, which makes six
// passes.
bool FootBall::daughter_turn(int passes) { return passes == 0 || passes == 3 || passes == 5; }

void FootBall::start() {
  GM = find<GameManager>();
  Left->set_active(false);
  Right->set_active(false);
}

void FootBall::FatherToDaughter() {
  if (over_) return;
  start_routine(ToDaughter());
}

void FootBall::FatherToSon() {
  if (over_) return;
  start_routine(ToSon());
}

Routine FootBall::ToDaughter() {
  if (count == 5) {
    // Set before the ball moves: the routine still plays out its kicks, and FailFootball ignores a
    // ball whose play is over.
    over_ = true;
    GM->LevelComplete();
  }
  Player->transform().set_position(PlayerPosition->transform().position());
  Player->transform().set_rotation(PlayerPosition->transform().rotation());
  set_buttons_interactable(false);
  co_await wait(1.0f);
  face(*Daughter);
  co_await wait(0.5f);
  play_kick(*Player);
  co_await wait(1.0f);
  push(kAlong, -kAcross, kLift);
  co_await wait(4.0f);
  // Reached about 6.5 s after the press (1 + 0.5 + 1 + 4), before the daughter kicks the ball
  // back.
  count += 1;
  set_buttons_interactable(true);
  // While kinematic the ball is not driven by forces, which separates the outward roll from the
  // return push.
  set_kinematic(true);
  co_await wait(0.2f);
  set_kinematic(false);
  co_await wait(0.8f);
  play_kick(*Daughter);
  co_await wait(1.0f);
  face(*Player);
  // Along and across are the exact reverse of the outward push; the lift points up both times.
  push(-kAlong, kAcross, kLift);
  co_await wait(4.0f);
  set_kinematic(true);
  co_await wait(0.2f);
  set_kinematic(false);
  put_back();
}

Routine FootBall::ToSon() {
  if (daughter_turn()) {
    over_ = true;
    GM->LevelFail();
  }
  Player->transform().set_position(PlayerPosition->transform().position());
  Player->transform().set_rotation(PlayerPosition->transform().rotation());
  Left->set_active(false);
  Right->set_active(false);
  set_buttons_interactable(false);
  face(*Son);
  co_await wait(0.5f);
  play_kick(*Player);
  co_await wait(1.0f);
  push(kAlong, kAcross, kLift);
  co_await wait(4.0f);
  count += 1;
  // The buttons come back on after a losing pass too; over_ then makes a press do nothing.
  set_buttons_interactable(true);
  set_kinematic(true);
  co_await wait(0.2f);
  set_kinematic(false);
  co_await wait(0.8f);
  play_kick(*Son);
  co_await wait(1.0f);
  // The son's return is not aimed: the ball goes back along the world axes as it lies.
  push(-kAlong, -kAcross, kLift);
  co_await wait(4.0f);
  set_kinematic(true);
  co_await wait(0.2f);
  set_kinematic(false);
  put_back();
}

void FootBall::set_buttons_interactable(bool on) {
  // The two pass buttons have to be the first two entries of myButtons.
  for (int i = 0; i < 2; ++i) required_component<Button>(myButtons[i]).interactable = on;
}

void FootBall::face(SceneObject& target) {
  const glm::vec3 at = target.transform().position();
  const glm::vec3 from = transform().position();
  // Level with the ball: a ball that looks down at the feet would tip over.
  transform().look_at(glm::vec3(at.x, from.y, at.z));
}

void FootBall::push(float forward, float side, float up) {
  // The vector holds across in x, up in y and along in z: push(800, -250, 50) gives (-250, 50,
  // 800).
  required_component<RigidBody>(object()).add_force(glm::vec3(side, up, forward));
}

void FootBall::set_kinematic(bool on) { required_component<RigidBody>(object()).isKinematic = on; }

// The name of kick doubles as the state name, so the animators of Player, Daughter and Son each
// need a state called that.
void FootBall::play_kick(SceneObject& kicker) { animator_of(kicker).play(kick.name); }

void FootBall::put_back() { transform().set_position(Myparticle->transform().position()); }

}  // namespace hollyfen
