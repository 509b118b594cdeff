/*
 * Places Player on this object's position and rotation once, at start, activating it first. With
 * Navigate set it also hands over the destination and switches on the two walking components,
 * which Player must then have.
 */
#include "game/core/position_initiate.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PositionInitiate, Player, Navigate, Destination);
HOLLYFEN_REQUIRED(PositionInitiate, Player);
HOLLYFEN_LINT(PositionInitiate, [](const PositionInitiate& p, LintReport& r) {
  if (p.Navigate && !p.Destination) r.problem("Destination", "Navigate needs a destination");
});

void PositionInitiate::start() {
  Player->set_active(true);
  Player->transform().set_position(transform().position());
  Player->transform().set_rotation(transform().rotation());
  if (Navigate) {
    NavMeshTest& walker = required_component<NavMeshTest>(Player);
    NavAgent& agent = required_component<NavAgent>(Player);
    // Set before either component is enabled, so the walker does not set off with an earlier
    // destination.
    walker.Destination = Destination;
    agent.set_enabled(true);
    walker.set_enabled(true);
  }
}

}  // namespace hollyfen
