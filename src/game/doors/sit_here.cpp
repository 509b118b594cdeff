/*
 * Seats one character in a timed sequence. Entering the trigger takes control from the character
 * and starts two independent routines: SitDown moves the chair, lets update() glide the body and
 * plays the sitting animation, while SwitchLists waits Delay seconds, then completes the level if
 * asked and switches the lists. Each sets its own flag at the end, and whichever finishes second
 * destroys the seat.
 */
#include "game/doors/sit_here.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/core/scene_switches.h"
#include "game/doors/chair_back.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(SitHere, GM, anim, temp, SittingPosition, Player, PlayerSit, finish, Enables,
                   Disables, Chair, Delay, LerpToSit);
HOLLYFEN_OPERATIONS(SitHere, EnableObjects, DisableObjects);
HOLLYFEN_REQUIRED(SitHere, SittingPosition, Player);
HOLLYFEN_LINT(SitHere, [](const SitHere& s, LintReport& r) {
  if (const SceneObject* chair = s.Chair.try_get(); chair && !chair->get_component<ChairBack>()) {
    r.problem("Chair", "the chair needs a ChairBack to slide out of the way");
  }
  if (const SceneObject* who = s.Player.try_get()) {
    if (!who->get_component<AnimationController>() || !who->get_component<PlayerMove>() ||
        !who->get_component<PlayerAnimationC>() || !who->get_component<PlayerInputControllerC>()) {
      r.problem("Player",
                "the seated character needs an AnimationController, PlayerMove, "
                "PlayerAnimationC and PlayerInputControllerC");
    }
    // Only a walking member is checked for these two, because on_trigger_enter touches them only
    // when PlayerSit is false.
    if (!s.PlayerSit && (!who->get_component<NavAgent>() || !who->get_component<NavMeshTest>())) {
      r.problem("Player",
                "a family member who walks to the seat needs a NavAgent and a NavMeshTest");
    }
  }
});

namespace {

constexpr float kSettle = 1.0f;        // seconds standing before anything moves
constexpr float kChairSlide = 1.0f;    // seconds the chair gets to slide away
constexpr float kGlideSeconds = 1.0f;  // seconds of gliding before sitting down
// At rate 3 the distance left after one second is about e^-3, or 5 %: a body that starts 1 m away
// ends roughly 5 cm from the marker.
constexpr float kGlideRate = 3.0f;     // blend factor per second of the glide

}  // namespace

void SitHere::start() { GM = find<GameManager>(); }

void SitHere::on_trigger_enter(Collider& other) {
  // The flag is set before any routine starts, so a second entry cannot start a second pair of
  // routines on the same seat.
  if (used_ || Player != &other.object()) return;
  used_ = true;
  SceneObject& who = other.object();
  required_component<AnimationController>(who).set_bool("walk", false);
  if (PlayerSit) {
    GM->CharacterControlsOff();
    GM->GuiOff();
  } else {
    required_component<NavMeshTest>(who).set_enabled(false);
    required_component<NavAgent>(who).set_enabled(false);
  }
  set_movement_enabled(who, false);
  // SitDown and update() both reach the character through temp, so it must be set before the
  // routines start.
  temp = who;
  start_routine(SitDown());
  start_routine(SwitchLists());
}

// Sitting takes 1 + 1 = 2 s without a chair and 1 + 1 + 1 = 3 s with one, since the slide wait is
// skipped when Chair is unset.
Routine SitHere::SitDown() {
  co_await wait(kSettle);
  if (Chair) {
    required_component<ChairBack>(Chair).set_enabled(true);
    co_await wait(kChairSlide);
  }
  // This flag is the only link to update(), which does the moving for as long as it stays true.
  LerpToSit = true;
  co_await wait(kGlideSeconds);
  required_component<AnimationController>(temp).play(anim.name);
  LerpToSit = false;
  sat_down_ = true;
  // A seat whose lists wait longer than the sitting stays until they are switched: removing it
  // would end that wait, and a finishing seat would never complete its level.
  if (lists_switched_) destroy(object());
}

// Delay counts from arrival, not from sitting down. With Delay 1 the lists switch first and
// SitDown removes the seat; with Delay 5 the character sits first and this routine removes it.
Routine SitHere::SwitchLists() {
  co_await wait(static_cast<float>(Delay));
  if (finish) GM->LevelComplete();
  EnableObjects();
  DisableObjects();
  lists_switched_ = true;
  if (sat_down_) destroy(object());
}

void SitHere::update() {
  if (!LerpToSit) return;
  // An exponential approach: it covers about 95 % of the way in the glide's one second.
  const float t = std::min(1.0f, kGlideRate * time().delta_time());
  // A frame of 0.02 s gives t = 0.06. From a third of a second upwards t is held at 1, which lands
  // on the marker instead of overshooting it.
  Transform& body = temp->transform();
  const Transform& seat = SittingPosition->transform();
  body.set_position(glm::mix(body.position(), seat.position(), t));
  body.set_rotation(glm::slerp(body.rotation(), seat.rotation(), t));
}

void SitHere::EnableObjects() { set_all_active(Enables, true); }

void SitHere::DisableObjects() { set_all_active(Disables, false); }

}  // namespace hollyfen
