/*
 * Copies the marker's position and rotation to Obj once, at start, then either turns its NavAgent
 * and NavMeshTest on and gives them a target and speed, or turns both off.
 */
#include "game/characters/take_position.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(TakePosition, Obj, meshOn, Destination, NavMeshSpeed);
HOLLYFEN_REQUIRED(TakePosition, Obj);
HOLLYFEN_LINT(TakePosition, [](const TakePosition& t, LintReport& r) {
  if (t.meshOn && !t.Destination) r.problem("Destination", "meshOn needs a destination");
});

void TakePosition::start() {
  Obj->set_active(true);
  Obj->transform().set_position(transform().position());
  Obj->transform().set_rotation(transform().rotation());
  if (meshOn) {
    NavAgent& agent = required_component<NavAgent>(Obj);
    NavMeshTest& walker = required_component<NavMeshTest>(Obj);
    agent.set_enabled(true);
    walker.set_enabled(true);
    walker.Destination = Destination;
    // Zero or a negative value leaves the agent's own speed unchanged.
    if (NavMeshSpeed > 0.0f) agent.speed = NavMeshSpeed;
  } else if (NavAgent* agent = Obj->get_component<NavAgent>()) {
    // Parked: it stands on the marker in its idle pose.
    agent->set_enabled(false);
    // This branch runs only if Obj has a NavAgent, and then NavMeshTest and AnimationController
    // are required as well; an Obj without an agent is only placed.
    required_component<NavMeshTest>(Obj).set_enabled(false);
    required_component<AnimationController>(Obj).set_bool("walk", false);
  }
  scene().destroy(*this);
}

}  // namespace hollyfen
