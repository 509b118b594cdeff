#pragma once
// The character mover: an upright capsule moved by code with collide-and-slide. move() slides
// along walls, climbs steps up to `stepOffset` and slopes up to `slopeLimit`, and reports what
// it touched. Only solid colliders stop it (triggers report it instead). It counts as a moving
// collider for trigger volumes.

#include <cstdint>

#include "platform/physics/collider.h"

namespace hollyfen {

enum CollisionFlags : uint8_t {
  collided_none = 0,
  collided_sides = 1,
  collided_above = 2,
  collided_below = 4,
};

class CharacterMover : public Collider {
 public:
  float radius = 0.3f;       // metres
  float height = 1.8f;       // metres, caps included
  float stepOffset = 0.3f;   // tallest step climbed without jumping, metres
  float slopeLimit = 45.0f;  // steepest walkable slope, degrees
  float skinWidth = 0.02f;   // gap kept to what it touches, metres

  CharacterMover() { center = {0.0f, 0.9f, 0.0f}; }

  [[nodiscard]] ColliderShape shape() const override;
  [[nodiscard]] bool is_mover() const override { return true; }

  // Moves by `motion` (metres, world axes) and returns what the move touched. A non-finite
  // motion is refused with a log line.
  uint8_t move(const glm::vec3& motion);

  // What the last move touched.
  [[nodiscard]] uint8_t collision_flags() const { return flags_; }
  // The last move touched something below it.
  [[nodiscard]] bool is_grounded() const { return (flags_ & collided_below) != 0; }
  // Metres per second of the last move (its actual displacement over the frame time).
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }

 private:
  uint8_t flags_ = collided_none;
  glm::vec3 velocity_{0.0f};
  bool reported_bad_motion_ = false;
};

}  // namespace hollyfen
