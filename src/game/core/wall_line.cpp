#include "game/core/wall_line.h"

#include "game/core/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

// Obstacles looked past on the way to a wall, and how far past each one the line goes on.
constexpr int kWallLineSkips = 8;
constexpr float kWallLineStep = 0.01f;

}  // namespace

std::optional<LineHit> first_wall_on_line(Physics& physics, const SceneObject* ignore,
                                          glm::vec3 from, const glm::vec3& to) {
  for (int i = 0; i < kWallLineSkips; ++i) {
    auto hit = ignore ? physics.line_cast_ignoring(*ignore, from, to) : physics.line_cast(from, to);
    if (!hit) return std::nullopt;
    if (hit->collider->object().compare_tag(tags::Wall)) return hit;
    const glm::vec3 along = to - from;
    const float left = glm::length(along);
    if (hit->distance + kWallLineStep >= left) return std::nullopt;
    from = hit->point + along / left * kWallLineStep;
  }
  return std::nullopt;
}

}  // namespace hollyfen
