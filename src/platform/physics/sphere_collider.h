#pragma once
// A ball volume of `radius` around `center`; the largest axis of the object's scale scales it.

#include "platform/physics/collider.h"

namespace hollyfen {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres, before the object's scale

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace hollyfen
