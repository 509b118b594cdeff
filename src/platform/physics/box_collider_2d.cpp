/*
 * Computes a 2D box's axis-aligned rectangle from its object's position and scale, and registers
 * its editable fields. Rotation plays no part in the result.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

Rect2D BoxCollider2D::area(bool* valid) const {
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  const glm::vec3 k = t.lossy_scale();
  // The absolute scale keeps min below max on a mirrored object: size 100 at scale -2 gives a half
  // extent of 100. The offset uses it too, so mirroring does not flip the offset.
  const glm::vec2 scale{std::fabs(k.x), std::fabs(k.y)};
  const glm::vec2 half = size * scale * 0.5f;
  const glm::vec2 c = glm::vec2(p.x, p.y) + offset * scale;
  if (valid) {
    *valid = std::isfinite(half.x) && std::isfinite(half.y) && half.x > 0.0f && half.y > 0.0f &&
             std::isfinite(c.x) && std::isfinite(c.y);
  }
  return {c - half, c + half};
}

extern const bool box_collider_2d_registered;
const bool box_collider_2d_registered = register_component<BoxCollider2D>(
    "BoxCollider2D", {make_field<BoxCollider2D>("size", &BoxCollider2D::size),
                      make_field<BoxCollider2D>(
                          "offset", static_cast<glm::vec2 BoxCollider2D::*>(&Collider2D::offset)),
                      make_field<BoxCollider2D>("isTrigger", static_cast<bool BoxCollider2D::*>(
                                                                 &Collider2D::isTrigger))});

}  // namespace hollyfen
