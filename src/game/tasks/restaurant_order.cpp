/*
 * Plays a short restaurant scene as soon as the object starts, with no trigger. One coroutine
 * takes the controls away, puts the pizza out and gives the waiter his tray pose, then sends him
 * walking under a separate camera. It ends by calling the active zone's Statement.
 */
#include "game/tasks/restaurant_order.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(RestaurantOrder, Waiter, GM, Camera, Pizza);
HOLLYFEN_REQUIRED(RestaurantOrder, Waiter, Camera, Pizza);
HOLLYFEN_LINT(RestaurantOrder, [](const RestaurantOrder& r, LintReport& report) {
  const SceneObject* waiter = r.Waiter.try_get();
  // An empty Waiter is left to the required-field check above; the rest needs an object to look
  // at.
  if (!waiter) return;
  if (!waiter->get_component<AnimationController>() || !waiter->get_component<NavAgent>()) {
    report.problem("Waiter",
                   "the waiter needs an AnimationController (bool \"tray\") and a NavAgent");
  }
  const NavMeshTest* steer = waiter->get_component<NavMeshTest>();
  if (!steer) {
    report.problem("Waiter", "the waiter needs a NavMeshTest to walk with");
  } else if (!steer->Destination) {
    report.problem("Waiter",
                   "the waiter's NavMeshTest has no Destination: he would not walk anywhere");
  }
});

namespace {
constexpr float kBeforeWalk = 4.0f;    // the order on the table, the waiter ready with the tray
constexpr float kSceneCamera = 10.0f;  // the view from the scene camera before the talk goes on
}  // namespace

void RestaurantOrder::start() { start_routine(Order()); }

Routine RestaurantOrder::Order() {
  GM = find<GameManager>();
  GM->GuiOff();
  GM->CharacterControlsOff();
  Pizza->set_active(true);
  animator_of(*Waiter).set_bool("tray", true);
  co_await wait(kBeforeWalk);

  // Agent and steering are turned on together, after the pause. For the waiter to stand still
  // until then, both have to be off in the scene.
  required_component<NavAgent>(Waiter).set_enabled(true);
  required_component<NavMeshTest>(Waiter).set_enabled(true);
  GM->MainCamera->set_active(false);
  Camera->set_active(true);
  co_await wait(kSceneCamera);

  // Reached 4 + 10 = 14 s after the start. The cameras, interface and character controls are not
  // switched back in this routine.
  GM->PlayerPosition->Statement();
}

}  // namespace hollyfen
