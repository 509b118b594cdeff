/*
 * Chooses a map radius from the followed object's surroundings and eases the Minimap on the same
 * object towards it. late_update() asks wanted_radius() for the target and writes the map's
 * radius; settled_ tells it whether there is a current radius to glide from or the target must be
 * taken at once.
 */
#include "platform/minimap/minimap_zoom.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/data/reflect.h"
#include "platform/minimap/minimap.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/vehicle/car_controller.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MinimapZoom, indoor_radius, outdoor_radius, car_radius, glide_seconds);
HOLLYFEN_LINT(MinimapZoom, [](const MinimapZoom& z, LintReport& r) {
  if (!z.object().get_component<Minimap>()) r.problem("", "needs a Minimap on its object");
  if (!(z.indoor_radius > 0.0f)) r.problem("indoor_radius", "must be more than 0 metres");
  if (!(z.outdoor_radius > 0.0f)) r.problem("outdoor_radius", "must be more than 0 metres");
  if (!(z.car_radius > 0.0f)) r.problem("car_radius", "must be more than 0 metres");
  if (z.glide_seconds < 0.0f) r.problem("glide_seconds", "must not be negative");
});

namespace {
constexpr float kFeetToHead = 0.5f;  // the ray starts this far over the followed position
constexpr float kRoofReach = 12.0f;  // and ends this far over it
}  // namespace

float MinimapZoom::wanted_radius() const {
  const Minimap* map = object().get_component<Minimap>();
  const Transform* f = map ? map->followed.try_get() : nullptr;
  if (!f) return 0.0f;
  const SceneObject& followed = f->object();
  // Tested before the ray, so a car under a roof still gets car_radius.
  if (followed.get_component<CarController>()) return car_radius;
  const glm::vec3 feet = f->position();
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const bool roofed =
      physics()
          .line_cast_ignoring(followed, feet + up * kFeetToHead, feet + up * kRoofReach)
          .has_value();
  return roofed ? indoor_radius : outdoor_radius;
}

void MinimapZoom::late_update() {
  Minimap* map = object().get_component<Minimap>();
  const float wanted = wanted_radius();
  if (!map || wanted <= 0.0f) {
    // Losing the target ends the glide, so the next one followed starts at its own radius instead
    // of easing from an old value.
    settled_ = false;
    return;
  }
  // The test on glide_seconds also keeps the division below away from zero.
  if (!settled_ || glide_seconds <= 0.0f) {
    map->radius = wanted;
    settled_ = true;
    return;
  }
  // Eased: most of the way within glide_seconds, however far apart the two radii are.
  const float k = std::min(1.0f, time().unscaled_delta_time() * 3.0f / glide_seconds);
  // At 60 frames a second and 0.4 s, k is 0.125, so going from 10 to 30 the first step adds 2.5.
  // The cap of 1 on k makes a very long frame land on the target instead of passing it.
  map->radius += (wanted - map->radius) * k;
  // Easing alone only approaches the target, so the last centimetre is snapped.
  if (std::abs(wanted - map->radius) < 0.01f) map->radius = wanted;
}

}  // namespace hollyfen
