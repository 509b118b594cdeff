#pragma once
// 2D trigger areas for interface elements: rectangles in canvas space (reference pixels), placed
// at the object's world x, y (plus `offset`) and sized by its x, y scale; rotation is not used.
// Two areas that overlap, one of them a trigger, report enter / stay / exit after each fixed
// step through on_trigger_*_2d, with the same rules as 3D volumes.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace hollyfen {

class Physics;

struct Rect2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

class Collider2D : public Behaviour {
 public:
  glm::vec2 offset{0.0f};  // reference pixels from the object's position
  bool isTrigger = false;

  Collider2D() = default;
  ~Collider2D() override;

  void on_enable() override;
  void on_disable() override;

  // The area in canvas space; `valid` false for a zero, negative or non-finite size.
  [[nodiscard]] virtual Rect2D area(bool* valid = nullptr) const = 0;
  [[nodiscard]] bool in_world() const { return registered_; }
  [[nodiscard]] uint64_t sequence() const { return sequence_; }

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  uint64_t sequence_ = 0;
  bool registered_ = false;
  bool reported_invalid_ = false;
};

}  // namespace hollyfen
