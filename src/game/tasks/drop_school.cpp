#include "game/tasks/drop_school.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/data/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(DropSchool, temp, nextParticle, Destination, GM, FatherPositionOut,
                   SonPositionOut, DaghterPositionOut, MotherPositionOut, SonOut, DaughterOut,
                   FatherOut, MotherOut);
HOLLYFEN_REQUIRED(DropSchool, nextParticle, Destination);
// Whoever gets out needs a place to get out at.
namespace {
void lint_drop_school(const DropSchool& stop, LintReport& r) {
  struct Out {
    bool gets_out;
    const Ref<SceneObject>& spot;
    const char* field;
  };
  const Out outs[] = {{stop.SonOut, stop.SonPositionOut, "SonPositionOut"},
                      {stop.DaughterOut, stop.DaghterPositionOut, "DaghterPositionOut"},
                      {stop.FatherOut, stop.FatherPositionOut, "FatherPositionOut"},
                      {stop.MotherOut, stop.MotherPositionOut, "MotherPositionOut"}};
  for (const Out& o : outs) {
    if (o.gets_out && !o.spot.try_get()) r.problem(o.field, "this member gets out: set where");
  }
}
}  // namespace
HOLLYFEN_LINT(DropSchool, lint_drop_school);

namespace {
constexpr float kHaltDrag = 5.0f;
constexpr float kDrivingDrag = 0.05f;

// Puts the member beside the car (his rotation stays) and points him at the destination.
void get_out(SceneObject& member, const SceneObject& spot, Transform& destination) {
  member.set_active(true);
  member.transform().set_position(spot.transform().position());
  required_component<NavMeshTest>(member).Destination = &destination;
}
}  // namespace

void DropSchool::start() { GM = find<GameManager>(); }

void DropSchool::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  // The car's body may sit on the object above its collider; without one there is nothing to
  // halt or release, so the stop waits for the car rather than switching itself off for good.
  RigidBody* body = other.attached_rigid_body();
  if (!body) body = other.object().get_component<RigidBody>();
  if (!body) return;
  required_component<BoxCollider>(object()).set_enabled(false);
  body->drag = kHaltDrag;
  temp = &body->object();
  start_routine(DropKids());
}

Routine DropSchool::DropKids() {
  co_await wait(1.0f);
  required_component<RigidBody>(temp).drag = kDrivingDrag;
  if (SonOut) {
    get_out(*GM->Son, *SonPositionOut, *Destination);
    co_await wait(1.0f);
    set_walking(*GM->Son, true);
  }
  if (DaughterOut) {
    get_out(*GM->Daughter, *DaghterPositionOut, *Destination);
    co_await wait(1.0f);
    set_walking(*GM->Daughter, true);
  }
  // The parents walk only if their navigation is already on.
  if (FatherOut) get_out(*GM->Father, *FatherPositionOut, *Destination);
  if (MotherOut) get_out(*GM->Mother, *MotherPositionOut, *Destination);
  nextParticle->set_active(true);
  destroy(object());
}

}  // namespace hollyfen
