#pragma once
// Inside the physics module: whether two collider shapes placed in the world overlap, exactly
// (no collision margins, no rounded corners), for trigger volumes. Touching counts.

#include <glm/glm.hpp>

namespace hollyfen {

// A box, a sphere or a capsule in world space. A sphere is a capsule whose core segment is a
// single point.
struct PlacedShape {
  enum class Kind { box, round };
  Kind kind = Kind::round;
  // box
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // the box's unit axes, as columns
  glm::vec3 half{0.0f};
  // sphere, capsule: the points the surface keeps `radius` from
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;

  static PlacedShape box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
  static PlacedShape capsule(const glm::vec3& a, const glm::vec3& b, float radius);
  static PlacedShape sphere(const glm::vec3& c, float radius) { return capsule(c, c, radius); }
};

[[nodiscard]] bool shapes_overlap(const PlacedShape& x, const PlacedShape& y);

// Squared distances, exposed for their tests.
[[nodiscard]] float segment_segment_distance2(const glm::vec3& p0, const glm::vec3& p1,
                                              const glm::vec3& q0, const glm::vec3& q1);
// From the segment p + t d, t in [0, 1], to the box of half extents h centred at the origin.
[[nodiscard]] float segment_box_distance2(const glm::vec3& p, const glm::vec3& d,
                                          const glm::vec3& h);

}  // namespace hollyfen
