/*
 * Compares the name of whatever enters the trigger with the configured one and, on a match, clears
 * "walk" on that object's animation controller.
 */
#include "game/characters/nav_stop.h"

#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(NavStop, name);
HOLLYFEN_LINT(NavStop, [](const NavStop& n, LintReport& r) {
  if (n.name.empty()) r.problem("name", "a stop without a name stops nobody");
});

void NavStop::on_trigger_enter(Collider& other) {
  SceneObject& walker = other.object();
  // The match is exact, case included, so a walker under any other name passes through unaffected.
  if (walker.name() != name) return;
  log().debug("ao");
  required_component<AnimationController>(walker).set_bool("walk", false);
}

}  // namespace hollyfen
