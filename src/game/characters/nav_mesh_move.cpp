/*
 * Hands the agent its speed and target once in start; after that update only measures, and
 * FootPrint_Instan reads the result to learn when its guide has arrived.
 */
#include "game/characters/nav_mesh_move.h"

#include <glm/glm.hpp>

#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(NavMeshMove, agent, Destination, distance, StoppingDistance, speed);
HOLLYFEN_REQUIRED(NavMeshMove, Destination);

void NavMeshMove::start() {
  agent = required_component<NavAgent>(object());
  agent->speed = speed;
  // Destination moving later changes the measured distance, not the target given here.
  agent->set_destination(Destination->position());
}

void NavMeshMove::update() {
  distance = glm::distance(transform().position(), Destination->position());
}

}  // namespace hollyfen
