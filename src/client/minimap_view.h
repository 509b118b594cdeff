#pragma once
// What the client draws for the minimap (platform/minimap/minimap.h), worked out without any
// graphics API so it can be tested headless: the square in the window, a top-down camera over
// the followed transform (turned with its heading when the map turns), the floor plan, the
// arrow of the followed object and the markers' dots.
//
// The floor plan is flat: each visible mesh is drawn as its outline seen from above, in its
// material's colour, lower things first, so floors lie under furniture and furniture under
// walls. Meshes wholly above a cut `kMinimapCut` above the followed transform (ceilings,
// roofs, lamps) are left out, so rooms are seen from above as a plan. Drawn with the interface
// in one batch, it costs next to nothing, where a second 3D pass would draw the scene twice.
//
// The square sits `margin` reference pixels from the top-right corner of the interface's
// reference area (scaled to the window like the interface: "fit", see ui.h), `size` reference
// pixels wide, and shows `radius` metres from its centre to each edge. Markers beyond the
// square are held on its edge, in their direction, so the player still sees which way to go.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "client/ui_renderer.h"
#include "platform/render/render_world.h"
#include "platform/scene/color.h"

namespace hollyfen {

class Minimap;
class Runtime;

struct MinimapDot {
  glm::vec2 center{0.0f};  // window pixels
  float size = 0.0f;       // window pixels across
  Color color;
  std::string icon;     // a sprite of the manifest; empty: a round dot
  bool pinned = false;  // beyond the square, held on its edge
};

// One mesh's outline on the map: a convex polygon in window pixels, cut to the square.
struct MinimapShape {
  std::vector<glm::vec2> outline;
  Color color;
  float top = 0.0f;           // world height of its top, at most the cut
  bool fills_square = false;  // opaque and over the whole square (the ground, a big floor)
};

struct MinimapView {
  const Minimap* minimap = nullptr;
  WindowRect square;           // window pixels, origin top left
  CameraView camera;           // top-down over the followed transform
  float ceiling = 0.0f;        // world height (metres) the view is cut at
  float arrow_degrees = 0.0f;  // where the followed object's arrow points, clockwise from up
  std::vector<MinimapDot> dots;
};

// Metres above the followed transform (the feet of a character) where the map is cut: above
// the family's heads, below the ceilings.
inline constexpr float kMinimapCut = 2.0f;
// Dot sizes, in reference pixels.
inline constexpr float kMinimapDot = 20.0f;
inline constexpr float kMinimapPinnedDot = 14.0f;

// The first minimap that is shown (the loaded scene's, then the kept objects'); nullopt when
// none is, or the window has no area.
[[nodiscard]] std::optional<MinimapView> minimap_view(Runtime& runtime, int width, int height);

// Where a world point lands in the window on this map (its height does not matter).
[[nodiscard]] glm::vec2 minimap_point(const MinimapView& view, const glm::vec3& world);

// The floor plan of `items` (a snapshot taken from view.camera), in drawing order. What lies
// under a shape that fills the whole square is left out: it would never be seen.
[[nodiscard]] std::vector<MinimapShape> minimap_shapes(const MinimapView& view,
                                                       const std::vector<RenderItem>& items);

}  // namespace hollyfen
