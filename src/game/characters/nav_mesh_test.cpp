#include "game/characters/nav_mesh_test.h"

#include <glm/glm.hpp>

#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(NavMeshTest, agent, Destination, distance, GM, No_Anim);

namespace {

// Within this many metres of its destination a walker shows its idle pose.
constexpr float kArrived = 1.0f;
// The level whose walkers are hurried along instead of animated.
constexpr int kHurryLevel = 20;
constexpr float kHurrySpeed = 5.0f;

}  // namespace

void NavMeshTest::start() {
  GM = find<GameManager>();
  agent = required_component<NavAgent>(object());
  // A family member that walks on its own does not answer the stick.
  if (get_component<PlayerInputControllerC>()) {
    required_component<PlayerMove>(object()).set_enabled(false);
    required_component<PlayerInputControllerC>(object()).set_enabled(false);
    required_component<PlayerAnimationC>(object()).set_enabled(false);
  }
}

void NavMeshTest::update() {
  if (!Destination) {
    // Sent walking before anyone said where, or its target is gone: it stands where it is.
    agent->reset_path();
    distance = 0.0f;
    if (!No_Anim) required_component<AnimationController>(object()).set_bool("walk", false);
    return;
  }
  agent->set_destination(Destination->position());
  if (No_Anim) return;

  distance = glm::distance(transform().position(), Destination->position());
  if (distance > kArrived) {
    if (GM->Level == kHurryLevel) {
      agent->speed = kHurrySpeed;
    } else {
      required_component<AnimationController>(object()).set_bool("walk", true);
    }
  } else {
    required_component<AnimationController>(object()).set_bool("walk", false);
  }
}

}  // namespace hollyfen
