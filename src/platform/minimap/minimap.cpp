/*
 * Converts world positions to map coordinates around the followed transform and lists the markers
 * with their offsets. markers() sends each listed marker's position through map_offset(), which
 * subtracts the followed position and, if the map turns, rotates by heading(); dump_state() writes
 * out the same results. No result is kept between calls, so each one reflects the scene at that
 * moment.
 */
#include "platform/minimap/minimap.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Minimap, followed, radius, heading_follows, turned_by, size, margin);
HOLLYFEN_LINT(Minimap, [](const Minimap& m, LintReport& r) {
  // Written as a negated comparison so that NaN is reported too; `radius <= 0` would let it
  // through.
  if (!(m.radius > 0.0f)) r.problem("radius", "the minimap must show more than 0 metres");
  if (!(m.size > 0.0f)) r.problem("size", "the minimap must be more than 0 pixels wide");
});

bool Minimap::shown() const {
  if (!is_active_and_enabled() || !followed) return false;
  const AnimationController* slide = object().get_component<AnimationController>();
  return !slide || slide->get_bool("show");
}

float Minimap::heading() const {
  const Transform* f = followed.try_get();
  if (!heading_follows || !f) return 0.0f;
  if (const Transform* by = turned_by.try_get()) return by->euler_angles().y;
  return f->euler_angles().y;
}

glm::vec2 Minimap::map_offset(const glm::vec3& world) const {
  const Transform* f = followed.try_get();
  if (!f) return glm::vec2(0.0f);
  const glm::vec3 d = world - f->position();
  const glm::vec2 ground(d.x, d.z);
  if (!heading_follows) return ground;
  // The yaw turns +Z (ahead) towards +X (right): ahead = (sin, cos), right = (cos, -sin).
  const float yaw = glm::radians(heading());
  // With a yaw of 90 degrees, right is (0, -1) and ahead is (1, 0), so a point 10 m towards +X
  // maps to (0, 10), straight ahead.
  const glm::vec2 right(std::cos(yaw), -std::sin(yaw));
  const glm::vec2 ahead(std::sin(yaw), std::cos(yaw));
  return {glm::dot(ground, right), glm::dot(ground, ahead)};
}

std::vector<MinimapBlip> Minimap::markers() const {
  std::vector<MinimapBlip> out;
  if (!followed) return out;
  Runtime& rt = runtime();
  for (Scene* scene : {&rt.persistent_scene(), &rt.scene()}) {
    for (MinimapMarker* m : scene->find_all<MinimapMarker>()) {
      if (!m->listed()) continue;
      MinimapBlip b;
      b.marker = m;
      b.offset = map_offset(m->transform().position());
      // Rotation keeps lengths, so the distance is the same whether or not the map turns.
      b.distance = glm::length(b.offset);
      // Markers beyond the radius stay in the list with in_range false; leaving them out is up to
      // the reader.
      b.in_range = b.distance <= radius;
      out.push_back(std::move(b));
    }
  }
  return out;
}

void Minimap::dump_state(nlohmann::json& out) const {
  const Transform* f = followed.try_get();
  out["following"] = f ? nlohmann::json(f->object().path()) : nlohmann::json(nullptr);
  out["heading"] = heading();
  nlohmann::json list = nlohmann::json::array();
  for (const MinimapBlip& b : markers()) {
    list.push_back({{"object", b.marker->object().path()},
                    {"offset", {b.offset.x, b.offset.y}},
                    {"in_range", b.in_range}});
  }
  out["markers"] = std::move(list);
}

}  // namespace hollyfen
