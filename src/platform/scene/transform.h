#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
// Conventions: metres; +Y up, +Z forward, +X right (a left-handed view, as the content is
// authored); Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hollyfen {

class SceneObject;

enum class Space { self, world };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] SceneObject& object() const { return *object_; }

  // World pose.
  [[nodiscard]] glm::vec3 position() const;
  void set_position(const glm::vec3& world);
  [[nodiscard]] glm::quat rotation() const;
  void set_rotation(const glm::quat& world);
  [[nodiscard]] glm::vec3 euler_angles() const;  // degrees, each in [0, 360)
  void set_euler_angles(const glm::vec3& degrees);
  [[nodiscard]] glm::vec3 lossy_scale() const;

  // Local pose (relative to the parent).
  [[nodiscard]] const glm::vec3& local_position() const { return local_position_; }
  void set_local_position(const glm::vec3& p);
  [[nodiscard]] const glm::quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const glm::quat& q);
  [[nodiscard]] glm::vec3 local_euler_angles() const;
  void set_local_euler_angles(const glm::vec3& degrees);
  [[nodiscard]] const glm::vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const glm::vec3& s);

  // Unit axes of the object in world space.
  [[nodiscard]] glm::vec3 forward() const;
  [[nodiscard]] glm::vec3 right() const;
  [[nodiscard]] glm::vec3 up() const;

  // Hierarchy.
  [[nodiscard]] Transform* parent() const { return parent_; }
  // Keeps the world pose when `keep_world` is set, else keeps the local values.
  void set_parent(Transform* new_parent, bool keep_world = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int child_count() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform& child(int index) const;  // IndexOutOfRange outside the children
  // A descendant by name, or a path of names separated by '/'; nullptr when there is none.
  [[nodiscard]] Transform* find(const std::string& path) const;
  [[nodiscard]] bool is_child_of(const Transform& ancestor) const;
  [[nodiscard]] Transform& root();

  // Movement.
  void look_at(const glm::vec3& world_target, const glm::vec3& world_up = {0.0f, 1.0f, 0.0f});
  void look_at(const Transform& target) { look_at(target.position()); }
  void rotate(const glm::vec3& euler_degrees, Space relative_to = Space::self);
  void rotate(const glm::vec3& axis, float degrees, Space relative_to = Space::self);
  void rotate_around(const glm::vec3& world_point, const glm::vec3& world_axis, float degrees);
  void translate(const glm::vec3& offset, Space relative_to = Space::self);

  // A time from a clock that ticks whenever any transform's own pose or parent changes: while
  // the latest of them along this transform's chain is the same, so is its world pose.
  [[nodiscard]] uint64_t pose_stamp() const {
    uint64_t latest = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) latest = std::max(latest, p->stamp_);
    return latest;
  }

  // Conversions between this object's space and the world.
  [[nodiscard]] glm::mat4 local_to_world() const;
  [[nodiscard]] glm::mat4 world_to_local() const;
  [[nodiscard]] glm::vec3 transform_point(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 inverse_transform_point(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 transform_direction(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 inverse_transform_direction(const glm::vec3& world) const;

 private:
  friend class SceneObject;
  friend class Scene;
  void detach_from_parent();
  void touch();

  SceneObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  uint64_t stamp_ = 0;
};

// Rotation from Euler angles in degrees (Z, then X, then Y) and back.
[[nodiscard]] glm::quat quat_from_euler(const glm::vec3& degrees);
[[nodiscard]] glm::vec3 euler_from_quat(const glm::quat& q);

}  // namespace hollyfen
