#include "game/tasks/dog_walk.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(DogWalk, Dog, WalkPlaces, i);
HOLLYFEN_REQUIRED(DogWalk, Dog);
HOLLYFEN_LINT(DogWalk, [](const DogWalk& walk, LintReport& r) {
  if (walk.WalkPlaces.empty())
    r.problem("WalkPlaces", "the dog needs at least one place to walk to");
  if (const SceneObject* dog = walk.Dog.try_get();
      dog && (!dog->get_component<NavMeshTest>() || !dog->get_component<AnimationController>())) {
    r.problem("Dog", "the dog needs a NavMeshTest and an AnimationController");
  }
});

namespace {
constexpr float kDogSpeed = 1.5f;
constexpr float kPause = 4.0f;
}  // namespace

void DogWalk::start() {
  AnimationController& dog = animator_of(*Dog);
  dog.set_bool("walk", true);
  dog.speed = kDogSpeed;
}

void DogWalk::on_trigger_enter(Collider& other) {
  if (!other.object().compare_tag("DogWalk")) return;
  animator_of(*Dog).set_bool("walk", false);
  i = i < WalkPlaces.length() - 1 ? i + 1 : 0;
  // Each arrival waits on its own: two arrivals close together both send the dog on (to the
  // place it heads for when the wait is over).
  start_routine(arrived());
}

Routine DogWalk::arrived() {
  co_await wait(kPause);
  animator_of(*Dog).set_bool("walk", true);
  required_component<NavMeshTest>(Dog).Destination = &WalkPlaces[i]->transform();
}

}  // namespace hollyfen
