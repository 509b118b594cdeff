#pragma once
// A rectangular 2D area of `size` reference pixels.

#include "platform/physics/collider_2d.h"

namespace hollyfen {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{100.0f, 100.0f};  // reference pixels, before the object's scale

  [[nodiscard]] Rect2D area(bool* valid = nullptr) const override;
};

}  // namespace hollyfen
