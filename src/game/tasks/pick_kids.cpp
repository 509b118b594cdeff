/*
 * Entering the volume starts a single coroutine that brakes the game manager's car, hides the son
 * behind a screen fade, then releases the car and hands over to the next step.
 */
#include "game/tasks/pick_kids.h"

#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/data/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PickKids, Next, GM);
HOLLYFEN_REQUIRED(PickKids, Next);

namespace {
constexpr float kPickHaltDrag = 5.0f;
constexpr float kPickDrivingDrag = 0.05f;
}  // namespace

void PickKids::start() { GM = find<GameManager>(); }

void PickKids::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  start_routine(PickingKids());
}

Routine PickKids::PickingKids() {
  // Switched off before the first wait, so driving in again cannot start a second round.
  required_component<BoxCollider>(object()).set_enabled(false);
  required_component<RigidBody>(GM->Car).drag = kPickHaltDrag;
  GM->VehicleCanvas->set_enabled(false);
  co_await wait(2.0f);
  GM->ImageFade();
  co_await wait(1.0f);  // the screen is dark: the son gets in unseen
  // The car has been held for 2 + 1 = 3 s by now.
  required_component<RigidBody>(GM->Car).drag = kPickDrivingDrag;
  GM->VehicleCanvas->set_enabled(true);
  GM->Son->set_active(false);
  Next->set_active(true);
  destroy(object());
}

}  // namespace hollyfen
