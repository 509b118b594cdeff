/*
 * Describes a capsule collider to the physics code by radius, full height and axis, and registers
 * those fields. The values are passed on unchecked, so a direction outside 0 to 2 is caught by
 * Collider::shape_is_valid(), not here.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/physics/collider_fields.h"

namespace hollyfen {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = direction;
  return s;
}

extern const bool capsule_collider_registered;
const bool capsule_collider_registered = register_component<CapsuleCollider>(
    "CapsuleCollider",
    with_collider_fields<CapsuleCollider>(
        {make_field<CapsuleCollider>("radius", &CapsuleCollider::radius),
         make_field<CapsuleCollider>("height", &CapsuleCollider::height),
         make_field<CapsuleCollider>("direction", &CapsuleCollider::direction)}));

}  // namespace hollyfen
