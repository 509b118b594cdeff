/*
 * Holds what the collider kinds share: joining Physics when enabled and leaving it when disabled
 * or destroyed, checking the shape, and computing world bounds. The checks and bounds work on what
 * the virtual shape() returns, in the object's own space, so a new kind of shape needs a case in
 * both switches.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

Collider::~Collider() {
  if (physics_ && body_) physics_->remove(*this);
}

void Collider::on_enable() { runtime().service<Physics>().add(*this); }

void Collider::on_disable() {
  if (physics_) physics_->remove(*this);
}

bool Collider::shape_is_valid(std::string* why) const {
  const ColliderShape s = shape();
  const glm::vec3 k = transform().lossy_scale();
  auto fail = [&](const char* text) {
    if (why) *why = text;
    return false;
  };
  auto finite3 = [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  if (!finite3(s.center)) return fail("its centre is not finite");
  // A negative scale passes, since mirroring still leaves a volume; only zero or a non-finite
  // value is refused.
  if (!finite3(k) || k.x == 0.0f || k.y == 0.0f || k.z == 0.0f) {
    return fail("its object's scale is zero on an axis");
  }
  switch (s.kind) {
    case ColliderShape::Kind::box:
      // The finite test is needed beside the comparison, because NaN <= 0 is false and would pass.
      if (!finite3(s.size) || s.size.x <= 0.0f || s.size.y <= 0.0f || s.size.z <= 0.0f) {
        return fail("its size must be positive and finite on every axis");
      }
      break;
    case ColliderShape::Kind::sphere:
      if (!std::isfinite(s.radius) || s.radius <= 0.0f) {
        return fail("its radius must be positive and finite");
      }
      break;
    case ColliderShape::Kind::capsule:
      if (!std::isfinite(s.radius) || s.radius <= 0.0f || !std::isfinite(s.height) ||
          s.height <= 0.0f) {
        return fail("its radius and height must be positive and finite");
      }
      if (s.axis < 0 || s.axis > 2) return fail("its direction must be 0, 1 or 2");
      break;
  }
  return true;
}

bool Collider::is_static_scenery() const {
  return body_ && body_->kind == PhysicsBody::Kind::scenery && !body_->moving && !isTrigger;
}

RigidBody* Collider::attached_rigid_body() const { return object().get_component<RigidBody>(); }

WorldBounds Collider::world_bounds() const {
  const ColliderShape s = shape();
  glm::vec3 half{0.5f};
  switch (s.kind) {
    case ColliderShape::Kind::box: half = s.size * 0.5f; break;
    case ColliderShape::Kind::sphere: half = glm::vec3(s.radius); break;
    case ColliderShape::Kind::capsule:
      half = glm::vec3(s.radius);
      // Height includes the caps, so radius 0.5 and height 2 reach 1 from the centre; a height of
      // 0.6 falls back to the radius, a sphere.
      half[std::clamp(s.axis, 0, 2)] = std::max(s.radius, s.height * 0.5f);
      break;
  }
  const Transform& t = transform();
  // Starts inside out, so the first corner sets both min and max.
  WorldBounds out{glm::vec3(std::numeric_limits<float>::max()),
                  glm::vec3(std::numeric_limits<float>::lowest())};
  // Each bit of i picks a side on one axis: 5 is +x, -y, +z. All eight corners are needed because
  // rotation can make any of them the extreme one.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner =
        s.center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z);
    const glm::vec3 w = t.transform_point(corner);
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

}  // namespace hollyfen
