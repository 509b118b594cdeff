#pragma once
// The physics world of one runtime, on Bullet: made by the first collider or rigid body (or by
// runtime.service<Physics>()). Each fixed step of 0.02 s of game time, after physics_update():
// scenery and kinematic bodies take their transforms' poses, forces and drag are applied, the
// world steps, moving bodies write their poses back, then trigger contacts are reported (3D,
// then 2D) in a stable order: by trigger, then by the other collider, in creation order.
//
// The same inputs give the same run: nothing depends on addresses, clocks or threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/runtime.h"

class btDiscreteDynamicsWorld;

namespace hollyfen {

class Collider;
class Collider2D;
class SceneObject;
class RigidBody;
class CharacterMover;
struct PhysicsBody;

struct LineHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, facing the start of the line
  float distance = 0.0f;   // metres from the start
};

class Physics : public Service {
 public:
  explicit Physics(Runtime& runtime);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  [[nodiscard]] Runtime& runtime() const { return *runtime_; }

  // The first solid collider on the segment from a to b, or nothing. Trigger volumes are seen
  // only when asked: a camera or a wall check should not stop at invisible volumes.
  [[nodiscard]] std::optional<LineHit> line_cast(const glm::vec3& a, const glm::vec3& b,
                                                 bool hit_triggers = false);

  [[nodiscard]] glm::vec3 gravity() const { return gravity_; }
  void set_gravity(const glm::vec3& g);

  // Counts changes to the static colliders marked walkable or obstacle (for the walkable mesh).
  [[nodiscard]] uint64_t scenery_version() const { return scenery_version_; }
  // Every collider in the world, in creation order.
  [[nodiscard]] std::vector<Collider*> colliders() const;
  // Pairs in contact after the last fixed step (trigger first), for tests and tools.
  [[nodiscard]] size_t contact_count() const;

  // --- For the components of this module and the vehicle controller ----------------------
  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& rb);
  void remove(RigidBody& rb);
  void add(Collider2D& c);
  void remove(Collider2D& c);
  // A character mover moved itself: its body takes the pose now.
  void mover_moved(CharacterMover& m);
  // Sweeps the mover's capsule from `from` by `motion`; returns the fraction travelled before
  // the first solid hit (1 when clear) and its normal.
  struct Sweep {
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    bool hit = false;
  };
  [[nodiscard]] Sweep sweep(const CharacterMover& m, const glm::vec3& from,
                            const glm::vec3& motion);
  // The first solid hit on a line, ignoring the colliders of `self` (a mover's ground check).
  [[nodiscard]] std::optional<LineHit> line_cast_ignoring(const SceneObject& self,
                                                          const glm::vec3& a, const glm::vec3& b);
  // The first solid hit on a line among the bodies with a collider on an object tagged `tag`
  // (all others are left out of the cast, not stepped past), ignoring `ignore`'s colliders when
  // given. A body that joins colliders of several objects is in when one of them is tagged:
  // the hit's collider may then carry another tag.
  [[nodiscard]] std::optional<LineHit> line_cast_tagged(std::string_view tag, const glm::vec3& a,
                                                        const glm::vec3& b,
                                                        const SceneObject* ignore = nullptr);
  // Pushes a mover at `pos` out of solid colliders it overlaps; returns the corrected position.
  [[nodiscard]] glm::vec3 depenetrate(const CharacterMover& m, const glm::vec3& pos);
  [[nodiscard]] btDiscreteDynamicsWorld& bullet_world();
  // Brings scenery poses up to date before a query (once per frame at most).
  void sync_for_query();
  // Runs one fixed step now (the runtime calls this from its fixed-step hook).
  void fixed_step();

 private:
  [[nodiscard]] std::optional<LineHit> cast(const glm::vec3& a, const glm::vec3& b,
                                            bool hit_triggers, const SceneObject* ignore,
                                            const std::string_view* tag = nullptr);

  struct Impl;
  Runtime* runtime_;
  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint64_t scenery_version_ = 0;
};

}  // namespace hollyfen
