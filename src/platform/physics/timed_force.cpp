/*
 * Waits out the delay in a routine begun by start, then gives one push to the RigidBody on the
 * same object.
 */
#include "platform/physics/timed_force.h"

#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

void TimedForce::start() { start_routine(Push()); }

Routine TimedForce::Push() {
  co_await wait(delay);
  // Looked up after the wait, so a body added during the delay is found.
  RigidBody* rb = get_component<RigidBody>();
  if (!rb) {
    log().errorf("TimedForce on {}: no RigidBody to push", object().path());
    co_return;
  }
  log().infof("TimedForce on {}: pushing with ({}, {}, {}) at ({}, {}, {})", object().path(),
              force.x, force.y, force.z, transform().position().x, transform().position().y,
              transform().position().z);
  // Has no effect if the body is kinematic or out of the world at this moment.
  rb->add_force(force, impulse ? ForceMode::impulse : ForceMode::force);
}

extern const bool timed_force_registered;
const bool timed_force_registered = register_component<TimedForce>(
    "TimedForce", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, TimedForce, force, delay, impulse)});

}  // namespace hollyfen
