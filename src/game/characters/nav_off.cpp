/*
 * When an object with the configured tag enters the trigger, each listed walker loses its agent
 * and its NavMeshTest steering and has "eat" set. Nothing here switches them back on.
 */
#include "game/characters/nav_off.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(NavOff, Player, tag);
HOLLYFEN_LINT(NavOff, [](const NavOff& n, LintReport& r) {
  if (n.Player.empty()) r.problem("Player", "no walking character to stop");
  for (int i = 0; i < n.Player.length(); ++i) {
    if (!n.Player[i]) r.problem("Player/" + std::to_string(i), "empty entry");
  }
});

void NavOff::on_trigger_enter(Collider& other) {
  if (!other.object().compare_tag(tag)) return;
  for (Ref<SceneObject>& walker : Player) {
    required_component<NavAgent>(walker).set_enabled(false);
    // Switched off along with the agent, because its update would otherwise go on handing that
    // agent a destination every frame.
    required_component<NavMeshTest>(walker).set_enabled(false);
    required_component<AnimationController>(walker).set_bool("eat", true);
  }
}

}  // namespace hollyfen
