#include "game/core/wall_line.h"

#include "game/core/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

// A body that joins colliders of several objects (a rigid body's children) is in the cast when
// one of them is a wall; its other parts are looked past, this many times at most, going on
// this far past each one.
constexpr int kWallLineSkips = 8;
constexpr float kWallLineStep = 0.01f;

}  // namespace

std::optional<LineHit> first_wall_on_line(Physics& physics, const SceneObject* ignore,
                                          glm::vec3 from, const glm::vec3& to) {
  // Only walls are in the cast: one query finds the first of them, however many other things
  // stand on the line (the camera asks this many times a frame).
  // The distance of a hit is from the line's start, also after stepping past something.
  float travelled = 0.0f;
  for (int i = 0; i < kWallLineSkips; ++i) {
    auto hit = physics.line_cast_tagged(tags::Wall, from, to, ignore);
    if (!hit) return std::nullopt;
    if (hit->collider->object().compare_tag(tags::Wall)) {
      hit->distance += travelled;
      return hit;
    }
    const glm::vec3 along = to - from;
    const float left = glm::length(along);
    if (hit->distance + kWallLineStep >= left) return std::nullopt;
    travelled += hit->distance + kWallLineStep;
    from = hit->point + along / left * kWallLineStep;
  }
  return std::nullopt;
}

}  // namespace hollyfen
