/*
 * A walker with the matching name gets a new Destination in its NavMeshTest, whose update does the
 * actual steering. Without stay this happens within the trigger call; with stay, WorkOnIt performs
 * first. Both paths end in send_on.
 */
#include "game/characters/next_destination.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(NextDestination, name, NextTarget, stay, anim, delaybefore, delayafter,
                   EnableObjects, DisableObjects, temp);
HOLLYFEN_OPERATIONS(NextDestination, Enables, Disables);
HOLLYFEN_REQUIRED(NextDestination, NextTarget);
HOLLYFEN_LINT(NextDestination, [](const NextDestination& n, LintReport& r) {
  if (n.name.empty()) r.problem("name", "a waypoint without a name serves nobody");
  if (n.stay && !n.anim) r.problem("anim", "a waypoint with stay needs the state to play");
});

void NextDestination::on_trigger_enter(Collider& other) {
  SceneObject& walker = other.object();
  if (walker.name() != name) return;
  if (!stay) {
    send_on(walker);
    return;
  }
  temp = walker;
  start_routine(WorkOnIt(temp));
}

void NextDestination::send_on(SceneObject& walker) {
  // Replacing the reference is enough: NavMeshTest passes its Destination to the agent every
  // frame.
  required_component<NavMeshTest>(walker).Destination = NextTarget->transform();
}

void NextDestination::Enables() {
  for (Ref<SceneObject>& o : EnableObjects) o->set_active(true);
}

void NextDestination::Disables() {
  for (Ref<SceneObject>& o : DisableObjects) o->set_active(false);
}

Routine NextDestination::WorkOnIt(Ref<SceneObject> walker) {
  // The walker is held by value: a second arrival while this one performs gets its own turn.
  co_await wait(delaybefore);
  required_component<AnimationController>(walker).play(anim.name);
  // This second is fixed and adds to the two delays: with delaybefore 2 and delayafter 3, the
  // state plays at 2 s, the objects switch at 3 s and the walker leaves at 6 s.
  co_await wait(1.0f);
  Enables();
  // Runs after Enables, so an object in both lists ends up inactive.
  Disables();
  co_await wait(delayafter);
  send_on(*walker);
}

}  // namespace hollyfen
