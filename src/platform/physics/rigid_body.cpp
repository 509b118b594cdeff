/*
 * Connects the component to its Bullet body, which exists only while Physics has the component in
 * the world. Enabling adds it there and disabling removes it; while body_ is null the getters
 * return zero and the setters change nothing. Impulses and velocities go to Bullet at once, while
 * plain forces and torques only add up in the pending sums.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/data/reflect.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

// One NaN or infinite component rejects the whole vector, as Bullet's arithmetic would carry it on
// into the body's motion.
bool finite_vec(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Takes the body out of the world if the component is destroyed while still in it.
RigidBody::~RigidBody() {
  if (physics_ && body_) physics_->remove(*this);
}

void RigidBody::on_enable() { runtime().service<Physics>().add(*this); }

void RigidBody::on_disable() {
  if (physics_) physics_->remove(*this);
}

void RigidBody::add_force(const glm::vec3& force, ForceMode mode) {
  if (!finite_vec(force)) {
    log().errorf("RigidBody on {}: force ({}, {}, {}) is not finite; ignored", object().path(),
                 force.x, force.y, force.z);
    return;
  }
  // Tested after the finite check, so a bad vector is logged even when the body could not move.
  if (!body_ || isKinematic) return;
  if (mode == ForceMode::impulse) {
    body_->rigid_body()->applyCentralImpulse(to_bt(force));
  } else {
    // Calls add up: two pushes of 10 N along x before the step count as 20 N.
    pending_force_ += force;
  }
}

void RigidBody::add_torque(const glm::vec3& torque, ForceMode mode) {
  if (!finite_vec(torque)) {
    log().errorf("RigidBody on {}: torque ({}, {}, {}) is not finite; ignored", object().path(),
                 torque.x, torque.y, torque.z);
    return;
  }
  if (!body_ || isKinematic) return;
  if (mode == ForceMode::impulse) {
    body_->rigid_body()->applyTorqueImpulse(to_bt(torque));
  } else {
    pending_torque_ += torque;
  }
}

glm::vec3 RigidBody::velocity() const {
  return body_ ? to_glm(body_->rigid_body()->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::set_velocity(const glm::vec3& v) {
  if (!finite_vec(v)) {
    log().errorf("RigidBody on {}: velocity ({}, {}, {}) is not finite; ignored", object().path(),
                 v.x, v.y, v.z);
    return;
  }
  if (body_ && !isKinematic) body_->rigid_body()->setLinearVelocity(to_bt(v));
}

glm::vec3 RigidBody::angular_velocity() const {
  return body_ ? to_glm(body_->rigid_body()->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::set_angular_velocity(const glm::vec3& w) {
  if (!finite_vec(w)) {
    log().errorf("RigidBody on {}: angular velocity ({}, {}, {}) is not finite; ignored",
                 object().path(), w.x, w.y, w.z);
    return;
  }
  if (body_ && !isKinematic && !freezeRotation) body_->rigid_body()->setAngularVelocity(to_bt(w));
}

// A const at namespace scope is local to its source file unless declared extern first.
extern const bool rigid_body_registered;
const bool rigid_body_registered = register_component<RigidBody>(
    "RigidBody", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, RigidBody, mass, drag, angularDrag,
                                    useGravity, isKinematic, freezeRotation)});

}  // namespace hollyfen
