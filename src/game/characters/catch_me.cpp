/*
 * Ends a chase when an object tagged as the player enters the trigger. The child is first brought
 * to a halt, then GM, looked up in start, is told of the catch, and last the trigger's own object
 * is destroyed.
 */
#include "game/characters/catch_me.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CatchMe, GM, Me);
HOLLYFEN_REQUIRED(CatchMe, Me);
HOLLYFEN_LINT(CatchMe, [](const CatchMe& c, LintReport& r) {
  if (const SceneObject* child = c.Me.try_get();
      child && (!child->get_component<NavAgent>() || !child->get_component<NavMeshTest>() ||
                !child->get_component<AnimationController>())) {
    r.problem("Me", "the child needs a NavAgent, a NavMeshTest and an AnimationController");
  }
});

void CatchMe::start() { GM = find<GameManager>(); }

void CatchMe::on_trigger_enter(Collider& other) {
  if (!other.object().compare_tag(tags::Player)) return;
  required_component<NavAgent>(Me).set_enabled(false);
  required_component<NavMeshTest>(Me).set_enabled(false);
  AnimationController& animator = required_component<AnimationController>(Me);
  // Both flags are cleared because the child may have been walking or running when caught, and
  // switching off its navigation does not touch the animator's parameters.
  animator.set_bool("walk", false);
  animator.set_bool("run", false);
  GM->CatchKids();
  destroy(object());
}

}  // namespace hollyfen
