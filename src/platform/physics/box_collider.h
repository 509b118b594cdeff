#pragma once
// A box volume: `size` full extents in the object's own space, centred on `center`.

#include "platform/physics/collider.h"

namespace hollyfen {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // metres, before the object's scale

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace hollyfen
