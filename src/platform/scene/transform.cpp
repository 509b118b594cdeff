/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * parent chain. World setters go the other way: they check the input, cancel the parent's pose and
 * store the local result. The movement methods build on those setters, so they get the same checks
 * and stamps. Whatever changes a local value or a parent link must also call touch(), or
 * pose_stamp() would report an unchanged pose.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A NaN that reaches a transform would spread to everything that follows it; refuse it where
// it arrives, so the fault is logged against the operation that produced it.
void require_finite(bool ok, const SceneObject& o, const char* what) {
  if (!ok) throw Fault(std::string("non-finite ") + what + " for " + o.path());
}

// fmod keeps the sign, so -30 stays -30 and then becomes 330, while 725 becomes 5. A tiny negative
// plus 360 can round to 360 itself, so values that close to the top become 0.
float wrap_degrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f - 1e-4f) w = 0.0f;
  return w;
}

}  // namespace

glm::quat quat_from_euler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

// Returns pitch in x, yaw in y and roll in z. The angles may differ from those that were set:
// (-30, 0, 0) reads back as about (330, 0, 0).
glm::vec3 euler_from_quat(const glm::quat& q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
  return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)),
          wrap_degrees(glm::degrees(roll))};
}

// Scale applies first, then rotation, then translation, then the parent's matrix. Nothing is
// cached, so each call walks to the root.
glm::mat4 Transform::local_to_world() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) *
                    glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1.0f), local_scale_);
  return parent_ ? parent_->local_to_world() * local : local;
}

glm::mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

void Transform::touch() {
  // One clock for every runtime in the process: stamps only need to grow.
  static std::atomic<uint64_t> clock{0};
  // Adding 1 makes the first stamp 1, apart from the 0 of an untouched transform. Relaxed order is
  // enough, as the stamps guard no other data.
  stamp_ = clock.fetch_add(1, std::memory_order_relaxed) + 1;
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->local_to_world() * glm::vec4(local_position_, 1.0f))
                 : local_position_;
}

void Transform::set_position(const glm::vec3& world) {
  require_finite(finite(world), *object_, "position");
  // Undoes the parent's whole matrix: under an unrotated parent at (10, 0, 0) with scale 2, world
  // x 14 is stored as local x 2.
  local_position_ = parent_ ? glm::vec3(parent_->world_to_local() * glm::vec4(world, 1.0f)) : world;
  touch();
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(const glm::quat& world) {
  require_finite(finite(world), *object_, "rotation");
  const glm::quat w = glm::normalize(world);
  local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * w) : w;
  touch();
}

glm::vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }
void Transform::set_euler_angles(const glm::vec3& degrees) {
  require_finite(finite(degrees), *object_, "rotation");
  set_rotation(quat_from_euler(degrees));
}

// Multiplies axis by axis and ignores rotation, so for a rotated child of an unevenly scaled
// parent the result is only approximate.
glm::vec3 Transform::lossy_scale() const {
  return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_local_position(const glm::vec3& p) {
  require_finite(finite(p), *object_, "position");
  local_position_ = p;
  touch();
}

void Transform::set_local_rotation(const glm::quat& q) {
  require_finite(finite(q), *object_, "rotation");
  local_rotation_ = glm::normalize(q);
  touch();
}

glm::vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Transform::set_local_euler_angles(const glm::vec3& degrees) {
  require_finite(finite(degrees), *object_, "rotation");
  local_rotation_ = quat_from_euler(degrees);
  touch();
}

void Transform::set_local_scale(const glm::vec3& s) {
  require_finite(finite(s), *object_, "scale");
  local_scale_ = s;
  touch();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::detach_from_parent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  touch();
}

void Transform::set_parent(Transform* new_parent, bool keep_world) {
  if (new_parent == parent_) return;
  // A parent inside our own subtree would make a cycle: refuse it.
  if (new_parent && (new_parent == this || new_parent->is_child_of(*this))) {
    throw Fault("cannot parent " + object_->path() + " under its own descendant");
  }
  // The world pose must be read while the old parent is still linked, since these getters go
  // through parent_.
  const glm::vec3 world_pos = position();
  const glm::quat world_rot = rotation();
  const glm::vec3 world_scale = lossy_scale();
  const bool was_active = object_->active_in_hierarchy();
  detach_from_parent();
  parent_ = new_parent;
  touch();
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    if (parent_) {
      local_position_ = glm::vec3(parent_->world_to_local() * glm::vec4(world_pos, 1.0f));
      local_rotation_ = glm::normalize(glm::inverse(parent_->rotation()) * world_rot);
      const glm::vec3 ps = parent_->lossy_scale();
      // Picks the local scale that multiplies back to the old one: world 3 under parent 2 is
      // stored as 1.5. A zero parent axis cannot be divided by, so the world value is kept there.
      local_scale_ = glm::vec3(ps.x != 0.0f ? world_scale.x / ps.x : world_scale.x,
                               ps.y != 0.0f ? world_scale.y / ps.y : world_scale.y,
                               ps.z != 0.0f ? world_scale.z / ps.z : world_scale.z);
    } else {
      local_position_ = world_pos;
      local_rotation_ = world_rot;
      local_scale_ = world_scale;
    }
  }
  // Comes last because it can run enable and disable hooks, which should see the new links and
  // pose.
  object_->on_hierarchy_changed(was_active);
}

Transform& Transform::child(int index) const {
  if (index < 0 || index >= child_count()) throw IndexOutOfRange(index, children_.size());
  return *children_[static_cast<size_t>(index)];
}

Transform* Transform::find(const std::string& path) const {
  const auto slash = path.find('/');
  // For A/B/C the head is A and the rest is B/C. Each name is compared with direct children only.
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->object_->name() != head) continue;
    if (slash == std::string::npos) return c;
    // When the rest is not found here, the loop tries the next sibling of the same name.
    if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::is_child_of(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::look_at(const glm::vec3& world_target, const glm::vec3& world_up) {
  const glm::vec3 dir = world_target - position();
  if (glm::length(dir) < 1e-6f) return;  // looking at itself: keep the rotation
  glm::vec3 up = world_up;
  if (glm::length(glm::cross(glm::normalize(dir), glm::normalize(up))) < 1e-5f) {
    up = glm::vec3(0.0f, 0.0f, 1.0f);  // straight up or down: any other up will do
  }
  set_rotation(glm::quatLookAtLH(glm::normalize(dir), glm::normalize(up)));
}

void Transform::rotate(const glm::vec3& euler_degrees, Space relative_to) {
  const glm::quat r = quat_from_euler(euler_degrees);
  if (relative_to == Space::self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // For a root yawed 90 degrees, a turn about X goes around world -Z here and around world X
    // below.
    set_local_rotation(local_rotation_ * r);
  } else {
    set_rotation(r * rotation());
  }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space relative_to) {
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (relative_to == Space::self) {
    set_local_rotation(local_rotation_ * r);
  } else {
    set_rotation(r * rotation());
  }
}

void Transform::rotate_around(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point: from (1, 0, 0) around the origin, 90 degrees about Y leads
  // to (0, 0, -1). The same turn is then given to the rotation.
  set_position(point + r * (position() - point));
  set_rotation(r * rotation());
}

void Transform::translate(const glm::vec3& offset, Space relative_to) {
  // A self offset is turned but not scaled: at a yaw of 90 degrees, (0, 0, 2) moves the object 2
  // along world +X whatever its scale.
  set_position(position() + (relative_to == Space::self ? rotation() * offset : offset));
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
  return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
  return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}
// Uses rotation alone, so unlike transform_point the result keeps its length and ignores position
// and scale.
glm::vec3 Transform::transform_direction(const glm::vec3& local) const {
  return rotation() * local;
}
glm::vec3 Transform::inverse_transform_direction(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

}  // namespace hollyfen
