#pragma once
// A body moved by the physics world: gravity, forces, collisions. Its shape is the solid
// colliders on the same object (triggers there ride along but stop nothing). The fields can be
// written at any time; the world takes the new values at the next fixed step.
//
// Drag slows the body each fixed step of dt seconds: v <- v / (1 + drag * dt). A drag of 5 or
// 6 halts a car within a few metres; 0.05 barely touches it.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace hollyfen {

class Physics;
struct PhysicsBody;

enum class ForceMode {
  force,    // newtons, spread over the next fixed step: dv = F * dt / mass
  impulse,  // newton-seconds, at once: dv = J / mass
};

class RigidBody : public Component {
 public:
  float mass = 1.0f;          // kg, above 0
  float drag = 0.0f;          // per second, see above
  float angularDrag = 0.05f;  // the same for spin
  bool useGravity = true;
  bool isKinematic = false;     // follows its transform; pushes others, nothing pushes it
  bool freezeRotation = false;  // collisions never turn it

  RigidBody() = default;
  ~RigidBody() override;

  void on_enable() override;
  void on_disable() override;

  // World axes. Ignored (with a log line) when not finite; ignored while kinematic or out of the
  // world, as nothing could move.
  void add_force(const glm::vec3& force, ForceMode mode = ForceMode::force);
  void add_torque(const glm::vec3& torque, ForceMode mode = ForceMode::force);

  // Metres per second, world axes.
  [[nodiscard]] glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& v);
  // Radians per second about world axes.
  [[nodiscard]] glm::vec3 angular_velocity() const;
  void set_angular_velocity(const glm::vec3& w);

  [[nodiscard]] bool in_world() const { return body_ != nullptr; }
  // The body's Bullet handle, for the vehicle controller (nullptr out of the world).
  [[nodiscard]] PhysicsBody* body() const { return body_; }

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
  glm::vec3 pending_force_{0.0f};
  glm::vec3 pending_torque_{0.0f};
};

}  // namespace hollyfen
