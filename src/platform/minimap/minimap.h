#pragma once
// The minimap overlay's model: a disc of the world `radius` metres around the transform it
// follows (the walking family member, or the car while it is driven), and the markers
// (MinimapMarker) on it. The client draws it; the game only says what to follow.
//
// Map coordinates are metres on the ground plane relative to the followed transform: x to the
// right, y ahead. With heading_follows the map turns with the followed transform, so "ahead"
// is its facing (its yaw; pitch and roll are ignored), or with `turned_by` when that is set (a
// walker's follow camera: "ahead" on the map is then where the stick's up walks, also while she
// stands and the camera orbits); without heading_follows the map keeps north up: x is world +X
// and y world +Z. Heights are ignored.
//
// On screen (shown()): while it is active and enabled and follows something, and, when its
// object carries an animation controller, while that controller's bool "show" is true (the
// game slides the map away and back with it). The client draws it as a square `size`
// reference pixels wide, `margin` from the top-right corner of the interface's reference area.

#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class MinimapMarker;

struct MinimapBlip {
  Ref<MinimapMarker> marker;
  glm::vec2 offset{0.0f};  // metres, map coordinates (above)
  float distance = 0.0f;   // metres on the ground plane
  bool in_range = false;   // distance <= radius
};

class Minimap : public Behaviour {
 public:
  Ref<Transform> followed;      // the centre of the map; empty: nothing to show
  float radius = 40.0f;         // metres of world from the centre to the edge of the map
  bool heading_follows = true;  // turn the map with the followed transform
  Ref<Transform> turned_by;     // with heading_follows: turn with this one's yaw instead
  float size = 220.0f;          // reference pixels (of a 1920 x 1080 interface): its side
  float margin = 24.0f;         // reference pixels from the top and right edges

  // Centred on `target`, turned with `heading` (nullptr: with `target` itself).
  void follow(Transform& target, Transform* heading = nullptr) {
    followed = &target;
    turned_by = heading;
  }

  // Drawn now (see above).
  [[nodiscard]] bool shown() const;

  // Every listed marker in the loaded scene and among the kept objects, in creation order;
  // empty while nothing is followed.
  [[nodiscard]] std::vector<MinimapBlip> markers() const;
  // A world position in map coordinates (metres); zero while nothing is followed.
  [[nodiscard]] glm::vec2 map_offset(const glm::vec3& world) const;
  // Degrees the map is turned by: with heading_follows the yaw of `turned_by`, or of the
  // followed transform while `turned_by` is empty; else 0.
  [[nodiscard]] float heading() const;

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
