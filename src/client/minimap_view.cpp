#include "client/minimap_view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/minimap/minimap.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// Corners of the outline of a round mesh: a dozen reads as round at the map's scale.
constexpr int kRingSteps = 12;

// Points of a mesh, in its own space, whose outline from any side is the mesh's (boxes: the
// corners; round meshes: rings around them).
const std::vector<glm::vec3>& outline_points(MeshShape mesh) {
  auto ring = [](std::vector<glm::vec3>& out, int axis, float at, float radius) {
    for (int i = 0; i < kRingSteps; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kRingSteps);
      const float u = std::cos(a) * radius;
      const float w = std::sin(a) * radius;
      out.push_back(axis == 0   ? glm::vec3(at, u, w)
                    : axis == 1 ? glm::vec3(u, at, w)
                                : glm::vec3(u, w, at));
    }
  };
  static const std::vector<glm::vec3> box = [] {
    std::vector<glm::vec3> out;
    for (int i = 0; i < 8; ++i) {
      out.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    }
    return out;
  }();
  static const std::vector<glm::vec3> plane = [] {
    const glm::vec3 h = mesh_half_extent(MeshShape::plane);
    return std::vector<glm::vec3>{{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}};
  }();
  static const std::vector<glm::vec3> sphere = [&] {
    std::vector<glm::vec3> out;
    for (int axis = 0; axis < 3; ++axis) ring(out, axis, 0.0f, 0.5f);
    return out;
  }();
  static const std::vector<glm::vec3> cylinder = [&] {
    std::vector<glm::vec3> out;
    ring(out, 1, -0.5f, 0.5f);
    ring(out, 1, 0.5f, 0.5f);
    return out;
  }();
  static const std::vector<glm::vec3> capsule = [&] {
    std::vector<glm::vec3> out;
    ring(out, 1, -0.5f, 0.5f);
    ring(out, 1, 0.5f, 0.5f);
    // Its side views (in the x-y and z-y planes), for a capsule lying down.
    for (int i = 0; i < kRingSteps; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kRingSteps);
      const float y = std::sin(a) * 0.5f + (std::sin(a) >= 0.0f ? 0.5f : -0.5f);
      out.emplace_back(std::cos(a) * 0.5f, y, 0.0f);
      out.emplace_back(0.0f, y, std::cos(a) * 0.5f);
    }
    return out;
  }();
  static const std::vector<glm::vec3> none;
  switch (mesh) {
    case MeshShape::box: return box;
    case MeshShape::plane: return plane;
    case MeshShape::sphere: return sphere;
    case MeshShape::cylinder: return cylinder;
    case MeshShape::capsule: return capsule;
    default: return none;
  }
}

float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull (monotone chain) of `p`, which it sorts; fewer than three points when the
// outline has no area.
std::vector<glm::vec2> hull(std::vector<glm::vec2>& p) {
  std::sort(p.begin(), p.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<glm::vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0.0f) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

float area(const std::vector<glm::vec2>& poly) {
  float twice = 0.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i];
    const glm::vec2 b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

// Keeps the part of a convex polygon inside the rectangle (Sutherland-Hodgman, edge by edge).
std::vector<glm::vec2> clip(std::vector<glm::vec2> poly, const WindowRect& r) {
  const float lo[2] = {r.x, r.y};
  const float hi[2] = {r.x + r.width, r.y + r.height};
  for (int axis = 0; axis < 2; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const float edge = side == 0 ? lo[axis] : hi[axis];
      auto inside = [&](glm::vec2 q) { return side == 0 ? q[axis] >= edge : q[axis] <= edge; };
      std::vector<glm::vec2> out;
      for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i];
        const glm::vec2 b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
          const float t = (edge - a[axis]) / (b[axis] - a[axis]);
          out.push_back(a + (b - a) * t);
        }
      }
      poly = std::move(out);
      if (poly.empty()) return poly;
    }
  }
  return poly;
}

const Minimap* first_shown(Runtime& runtime) {
  for (Scene* s : {&runtime.scene(), &runtime.persistent_scene()}) {
    for (const Minimap* m : s->find_all<Minimap>()) {
      if (m->shown() && m->radius > 0.0f && m->size > 0.0f) return m;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<MinimapView> minimap_view(Runtime& runtime, int width, int height) {
  const float scale = Ui::window_scale(width, height);
  if (scale <= 0.0f) return std::nullopt;
  const Minimap* map = first_shown(runtime);
  if (!map) return std::nullopt;

  MinimapView v;
  v.minimap = map;
  const glm::vec2 ref = Canvas::kDefaultReference;
  const glm::vec2 top_left =
      Ui::to_window({ref.x - map->margin - map->size, ref.y - map->margin}, width, height);
  v.square = {top_left.x, top_left.y, map->size * scale, map->size * scale};

  // Looking straight down from just above the cut, turned so the map's "ahead" is up.
  const glm::vec3 centre = map->followed->position();
  v.ceiling = centre.y + kMinimapCut;
  const glm::vec3 eye_axis(centre.x, v.ceiling, centre.z);
  v.camera = top_down_view(eye_axis, map->radius, 1.0f);
  const float turn = map->heading_follows ? map->heading() : 0.0f;
  const glm::mat4 unturn = glm::translate(glm::mat4(1.0f), eye_axis) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(-turn), {0.0f, 1.0f, 0.0f}) *
                           glm::translate(glm::mat4(1.0f), -eye_axis);
  v.camera.view = v.camera.view * unturn;
  // The arrow shows the followed one's facing on the map: up on a map that turns with her, her
  // yaw on a north-up map, and the difference on a map turned by her camera.
  v.arrow_degrees = map->followed->euler_angles().y - turn;

  const glm::vec2 mid(v.square.x + v.square.width * 0.5f, v.square.y + v.square.height * 0.5f);
  const float half = v.square.width * 0.5f;
  for (const MinimapBlip& b : map->markers()) {
    const MinimapMarker& marker = *b.marker;
    MinimapDot d;
    d.color = marker.color;
    d.icon = marker.icon.name;
    glm::vec2 n = b.offset / map->radius;  // -1..1 across the square
    const float reach = std::max(std::abs(n.x), std::abs(n.y));
    d.pinned = reach > 1.0f;
    d.size = (d.pinned ? kMinimapPinnedDot : kMinimapDot) * scale;
    if (d.pinned) {
      // On the edge, in the marker's direction, wholly inside the square.
      n /= reach;
      n *= std::max(0.0f, 1.0f - d.size * 0.5f / half);
    }
    d.center = mid + glm::vec2(n.x, -n.y) * half;
    v.dots.push_back(std::move(d));
  }
  return v;
}

namespace {

// World to window pixels on the map, as one matrix (the view is orthographic).
glm::mat4 to_square(const MinimapView& view) {
  const WindowRect& r = view.square;
  glm::mat4 ndc_to_window(1.0f);
  ndc_to_window[0][0] = r.width * 0.5f;
  ndc_to_window[1][1] = -r.height * 0.5f;
  ndc_to_window[3][0] = r.x + r.width * 0.5f;
  ndc_to_window[3][1] = r.y + r.height * 0.5f;
  return ndc_to_window * view.camera.view_projection();
}

}  // namespace

glm::vec2 minimap_point(const MinimapView& view, const glm::vec3& world) {
  return glm::vec2(to_square(view) * glm::vec4(world, 1.0f));
}

std::vector<MinimapShape> minimap_shapes(const MinimapView& view,
                                         const std::vector<RenderItem>& items) {
  std::vector<MinimapShape> out;
  const float feet = view.ceiling - kMinimapCut;
  const glm::mat4 square = to_square(view);
  std::vector<glm::vec2> flat;
  for (const RenderItem& item : items) {
    const std::vector<glm::vec3>& points = outline_points(item.mesh);
    if (points.empty()) continue;
    // Rows of the item's matrices: window x and y, and world height, of a mesh point.
    const glm::mat4 to_window = square * item.world;
    const glm::vec4 x_row = glm::row(to_window, 0);
    const glm::vec4 y_row = glm::row(to_window, 1);
    const glm::vec4 height_row = glm::row(item.world, 1);
    float top = -1e30f;
    float bottom = 1e30f;
    glm::vec2 lo(1e30f), hi(-1e30f);
    flat.clear();
    for (const glm::vec3& p : points) {
      const glm::vec4 local(p, 1.0f);
      const float y = glm::dot(height_row, local);
      top = std::max(top, y);
      bottom = std::min(bottom, y);
      const glm::vec2 q(glm::dot(x_row, local), glm::dot(y_row, local));
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
      flat.push_back(q);
    }
    if (bottom >= view.ceiling) continue;  // a ceiling, a roof: it would hide the rooms
    const WindowRect& r = view.square;
    if (hi.x <= r.x || hi.y <= r.y || lo.x >= r.x + r.width || lo.y >= r.y + r.height) continue;
    std::vector<glm::vec2> outline = hull(flat);
    if (outline.size() < 3) continue;
    const bool inside =
        lo.x >= r.x && lo.y >= r.y && hi.x <= r.x + r.width && hi.y <= r.y + r.height;
    if (!inside) outline = clip(std::move(outline), r);
    // Less than a pixel: outside the square, or a thin sheet standing on its edge.
    if (outline.size() < 3 || area(outline) < 0.5f) continue;
    MinimapShape shape;
    shape.outline = std::move(outline);
    shape.top = std::min(top, view.ceiling);
    // Taller things a little lighter, so walls stand out from the floor of their own colour.
    const float rise = std::clamp((shape.top - feet) / kMinimapCut, 0.0f, 1.0f);
    const float light = 0.78f + 0.22f * rise;
    const Color& c = item.look.color;
    shape.color = {c.r * light, c.g * light, c.b * light, c.a};
    // Inside the square, so only the square itself has the square's area.
    shape.fills_square = c.a >= 1.0f && area(shape.outline) >= r.width * r.height - 1.0f;
    out.push_back(std::move(shape));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const MinimapShape& a, const MinimapShape& b) { return a.top < b.top; });
  for (size_t i = out.size(); i-- > 1;) {
    if (out[i].fills_square) {
      out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  return out;
}

}  // namespace hollyfen
