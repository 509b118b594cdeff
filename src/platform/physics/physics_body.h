#pragma once
// Inside the physics module (and the vehicle controller): the Bullet object behind a collider,
// a character mover or a rigid body. Not for game code.

#include <functional>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"

namespace hollyfen {

class SceneObject;
class RigidBody;

struct PhysicsBody {
  enum class Kind {
    scenery,  // one collider following its transform; static until its object moves
    mover,    // a character mover's capsule, placed by the mover
    rigid,    // a rigid body with the solid colliders of its object
  };
  Kind kind = Kind::scenery;
  SceneObject* owner = nullptr;
  Collider* collider = nullptr;            // scenery, mover
  RigidBody* rigid = nullptr;              // rigid
  std::vector<Collider*> parts;            // compound child index -> collider
  std::vector<ColliderShape> part_shapes;  // what the children were built from
  ColliderShape first_shape;               // part_shapes[0], at hand for the check each step
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for rigid bodies
  uint64_t sequence = 0;                      // creation order, for stable iteration

  glm::vec3 pos{0.0f};
  glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  uint64_t pose_seen = 0;  // the owner's pose stamp when the body last took its pose
  bool placed = false;
  bool stepped = false;  // has been through a fixed step
  bool moving = false;   // counts as moving for trigger volumes
  bool trigger = false;
  bool in_world = false;    // in Bullet's world, or for a trigger that never moved in the index
  int index_slot = -1;      // its place in the trigger index
  bool parts_dirty = true;  // rigid: the set of solid colliders changed

  // Rigid bodies: the settings the Bullet body was last given.
  float applied_mass = -1.0f;
  bool applied_kinematic = false;
  bool applied_gravity = true;
  bool applied_freeze = false;
  glm::vec3 applied_world_gravity{0.0f};
  bool reported_bad_mass = false;
  bool reported_bad_drag = false;
  bool reported_blow_up = false;
  // Called before the body leaves for good (the vehicle controller lets go of it).
  std::function<void()> on_drop;

  [[nodiscard]] btRigidBody* rigid_body() const {
    return kind == Kind::rigid ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
};

[[nodiscard]] inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
[[nodiscard]] inline glm::vec3 to_glm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
[[nodiscard]] inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
[[nodiscard]] inline glm::quat to_glm(const btQuaternion& q) {
  return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
          static_cast<float>(q.z())};
}

}  // namespace hollyfen
