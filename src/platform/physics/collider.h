#pragma once
// Colliders: the solid shapes and trigger volumes of the 3D world. A collider on an object with
// a RigidBody moves with that body; any other collider follows its object's transform (static
// scenery until something moves it). Shapes are given in the object's own space and scaled by
// its transform.
//
// Trigger volumes report enter / stay / exit to the behaviours of both objects after each fixed
// step. A pair is reported only when one side moves: a rigid body, a character mover, or a
// collider whose object has been moved by code (a walking character). Disabling, deactivating
// or destroying either collider ends its contacts without an exit; enabling it again inside a
// volume gives a fresh enter.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace hollyfen {

class Physics;
class RigidBody;
struct PhysicsBody;

// A shape in the object's own space, before the object's scale.
struct ColliderShape {
  enum class Kind { box, sphere, capsule };
  Kind kind = Kind::box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full extents
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: end to end, caps included
  int axis = 1;          // capsule: 0 = X, 1 = Y, 2 = Z
};

// World-space box that holds a collider.
struct WorldBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

class Collider : public Behaviour {
 public:
  glm::vec3 center{0.0f};  // metres, in the object's own space
  bool isTrigger = false;  // a volume that reports contacts and stops nothing
  bool walkable = false;   // its top surfaces are floor of the walkable mesh
  bool obstacle = false;   // carved out of the walkable mesh (furniture, walls)

  Collider() = default;
  ~Collider() override;

  void on_enable() override;
  void on_disable() override;

  [[nodiscard]] virtual ColliderShape shape() const = 0;
  // The shape's size after the object's scale, checked: false (with `why`) for zero, negative
  // or non-finite sizes and centres.
  [[nodiscard]] bool shape_is_valid(std::string* why = nullptr) const;

  // The rigid body this collider moves with (one on the same object), or nullptr.
  [[nodiscard]] RigidBody* attached_rigid_body() const;
  // In the physics world now (enabled, active, a valid shape).
  [[nodiscard]] bool in_world() const { return body_ != nullptr; }
  // Axis-aligned world box around the shape, at the object's current pose.
  [[nodiscard]] WorldBounds world_bounds() const;
  // Creation order in the physics world; contacts are reported in this order.
  [[nodiscard]] uint64_t sequence() const { return sequence_; }

  // Solid scenery that has never moved: what the walkable mesh is built from.
  [[nodiscard]] bool is_static_scenery() const;

  // A mover is always solid and always counts as moving.
  [[nodiscard]] virtual bool is_mover() const { return false; }

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;  // own body, or the attached rigid body's
  uint64_t sequence_ = 0;
  bool reported_invalid_ = false;
  bool applied_trigger_ = false;
  bool applied_walkable_ = false;
  bool applied_obstacle_ = false;
};

}  // namespace hollyfen
