#pragma once
// A capsule: `height` end to end (caps included) along `direction` (0 = X, 1 = Y, 2 = Z).

#include "platform/physics/collider.h"

namespace hollyfen {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // metres
  float height = 2.0f;  // metres, at least twice the radius (a shorter one is a sphere)
  int direction = 1;    // axis of the object's own space

  [[nodiscard]] ColliderShape shape() const override;
};

}  // namespace hollyfen
