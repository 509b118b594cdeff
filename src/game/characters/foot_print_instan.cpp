/*
 * Drives the trail with two routines. Printing sets the guide walking from the player, then starts
 * Print; each Print lays one copy, waits and starts the next. The loop ends on NavMeshMove's
 * distance, which that component refreshes in its own update on the guide.
 */
#include "game/characters/foot_print_instan.h"

#include "game/characters/nav_mesh_move.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(FootPrint_Instan, agent, MeshAgent, NavObj, FootPrint, clone, heightAdjustment,
                   printingSpeed, GM);
HOLLYFEN_REQUIRED(FootPrint_Instan, NavObj, FootPrint);
HOLLYFEN_LINT(FootPrint_Instan, [](const FootPrint_Instan& f, LintReport& r) {
  if (const SceneObject* guide = f.NavObj.try_get();
      guide && (!guide->get_component<NavMeshMove>() || !guide->get_component<NavAgent>())) {
    r.problem("NavObj", "the guide needs a NavAgent and a NavMeshMove aimed at the goal");
  }
});

namespace {

constexpr float kSettle = 0.1f;         // seconds before the guide is put on the player
constexpr float kFirstPrint = 0.5f;     // seconds of walking before the first print
constexpr float kDefaultRhythm = 0.5f;  // seconds between prints when none is set

}  // namespace

void FootPrint_Instan::start() {
  GM = find<GameManager>();
  agent = &required_component<NavMeshMove>(NavObj);
  MeshAgent = &required_component<NavAgent>(NavObj);
  start_routine(Printing());
}

Routine FootPrint_Instan::Printing() {
  co_await wait(kSettle);
  // Placed before the two components are switched on, so the guide is already at the player when
  // it is set going.
  NavObj->transform().set_position(GM->Player->transform().position());
  agent->set_enabled(true);
  MeshAgent->set_enabled(true);
  co_await wait(kFirstPrint);
  start_routine(Print());
}

// With printingSpeed at 0, prints fall about 0.6, 1.1 and 1.6 seconds after start: 0.1 to settle,
// 0.5 walking, then 0.5 between prints.
Routine FootPrint_Instan::Print() {
  const Transform& guide = NavObj->transform();
  SceneObject& print = scene().instantiate(*FootPrint);
  print.transform().set_position(guide.position() + glm::vec3(0.0f, heightAdjustment, 0.0f));
  print.transform().set_rotation(guide.rotation());
  clone = print;
  print.transform().set_parent(&transform(), true);
  print.set_active(true);
  co_await wait(printingSpeed > 0.0f ? printingSpeed : kDefaultRhythm);
  // distance starts at 0, so NavMeshMove must have measured at least once before this test;
  // otherwise the trail would end after one print.
  if (agent->distance > agent->StoppingDistance) {
    start_routine(Print());
  } else {
    // The prints are children of this object, not of the guide, so they outlast it.
    destroy(*NavObj);
  }
}

}  // namespace hollyfen
