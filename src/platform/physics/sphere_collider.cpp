/*
 * Describes a ball collider to the physics code and registers it with its radius beside the shared
 * collider fields.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/physics/collider_fields.h"

namespace hollyfen {

// Centre and radius are passed on unscaled; scaling happens later.
ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

extern const bool sphere_collider_registered;
const bool sphere_collider_registered = register_component<SphereCollider>(
    "SphereCollider", with_collider_fields<SphereCollider>(
                          {make_field<SphereCollider>("radius", &SphereCollider::radius)}));

}  // namespace hollyfen
