/*
 * Describes a box collider to the physics code as a centre and full size, both before scaling, and
 * registers the component with its size field.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/collider_fields.h"

namespace hollyfen {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::box;
  s.center = center;
  s.size = size;
  return s;
}

extern const bool box_collider_registered;
const bool box_collider_registered = register_component<BoxCollider>(
    "BoxCollider",
    with_collider_fields<BoxCollider>({make_field<BoxCollider>("size", &BoxCollider::size)}));

}  // namespace hollyfen
