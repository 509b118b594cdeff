/*
 * Builds unit-scale meshes (box, plane, sphere, capsule, cylinder) as vertices with normals and a
 * 16-bit triangle index list. make_primitive picks a builder, which adds vertices first and then
 * the triangles that refer to them. Round shapes sweep a profile of rings around the Y axis; flat
 * faces and lids get vertices of their own so their normals stay flat. Every triangle passes
 * through add_triangle, which settles its winding from the vertex normals, so builders need not
 * care about corner order but must supply outward normals.
 */
#include "client/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hollyfen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void add_triangle(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c) {
  // Orient against the vertex normals so every face runs the same way seen from outside,
  // whatever order the generator produced it in. Left-handed: counter-clockwise from outside
  // means the right-handed cross product points inwards.
  const glm::vec3& pa = m.vertices[a].position;
  const glm::vec3& pb = m.vertices[b].position;
  const glm::vec3& pc = m.vertices[c].position;
  const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
  // The cross product's length is twice the triangle's area. A small threshold is used rather than
  // zero because the cosine of a rounded quarter turn leaves a pole ring with a tiny radius.
  if (glm::dot(cross, cross) < 1e-14f) return;  // degenerate (a pole of the sphere)
  // On the box's +X face the corners arrive with a cross product along +X, matching the normal, so
  // b and c swap; on the -X face the same order already points inwards and is kept.
  if (glm::dot(cross, n) > 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// The normal may have any length except zero, which cannot be normalised. Indices are 16 bits
// wide, so a mesh must stay within 65536 vertices.
uint16_t add_vertex(PrimitiveMesh& m, glm::vec3 p, glm::vec3 n) {
  m.vertices.push_back({p, glm::normalize(n)});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// `u` and `v` are half edges, from the centre to the middle of a side, so the quad measures twice
// each.
void add_quad(PrimitiveMesh& m, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  const uint16_t a = add_vertex(m, center - u - v, n);
  const uint16_t b = add_vertex(m, center + u - v, n);
  const uint16_t c = add_vertex(m, center + u + v, n);
  const uint16_t d = add_vertex(m, center - u + v, n);
  add_triangle(m, a, b, c);
  add_triangle(m, a, c, d);
}

PrimitiveMesh make_box() {
  PrimitiveMesh m;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 n = axes[i];
    const glm::vec3 u = axes[(i + 1) % 3] * 0.5f;
    const glm::vec3 v = axes[(i + 2) % 3] * 0.5f;
    add_quad(m, n * 0.5f, u, v, n);
    add_quad(m, -n * 0.5f, u, v, -n);
  }
  return m;
}

PrimitiveMesh make_plane() {
  PrimitiveMesh m;
  // Ten one-metre rows each way: fine enough for the sun's light to vary across it.
  const int cells = 10;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      add_vertex(m, {static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, {0, 1, 0});
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // Vertices lie in rows of 11, so cell x = 3, z = 2 starts at 25 and its other corners are
      // 26, 37 and 36.
      const auto i = static_cast<uint16_t>(z * (cells + 1) + x);
      const auto row = static_cast<uint16_t>(cells + 1);
      add_triangle(m, i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + row + 1));
      add_triangle(m, i, static_cast<uint16_t>(i + row + 1), static_cast<uint16_t>(i + row));
    }
  }
  return m;
}

// A surface of revolution around +Y from a profile of (radius, height, normal) rings.
struct Ring {
  float radius;
  float y;
  glm::vec2 normal;  // (outwards, up)
};

// Joins each ring to the next in the list, so rings must run in order along the profile. `base`
// lets the surface be appended to a mesh that already has vertices.
void add_revolution(PrimitiveMesh& m, const std::vector<Ring>& rings, int segments) {
  const auto base = static_cast<uint16_t>(m.vertices.size());
  for (const Ring& r : rings) {
    // The last vertex repeats the first one's place, so the final strip can use i + 1 without
    // wrapping round.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
      add_vertex(m, out * r.radius + glm::vec3(0.0f, r.y, 0.0f),
                 out * r.normal.x + glm::vec3(0.0f, r.normal.y, 0.0f));
    }
  }
  const int row = segments + 1;
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    for (int s = 0; s < segments; ++s) {
      const auto i = static_cast<uint16_t>(base + k * row + s);
      const auto j = static_cast<uint16_t>(i + row);
      add_triangle(m, i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(j + 1));
      add_triangle(m, i, static_cast<uint16_t>(j + 1), j);
    }
  }
}

// The rim is not shared with the side wall, whose normals point outwards; sharing would smooth
// away the hard edge.
void add_cap(PrimitiveMesh& m, float y, float radius, float up, int segments) {
  const uint16_t center = add_vertex(m, {0.0f, y, 0.0f}, {0.0f, up, 0.0f});
  const auto first = static_cast<uint16_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    add_vertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, {0.0f, up, 0.0f});
  }
  for (int s = 0; s < segments; ++s) {
    add_triangle(m, center, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
  }
}

// Rings of a hemisphere of `radius` whose equator sits at `y0`, towards `up` (+1 or -1).
void hemisphere_rings(std::vector<Ring>& rings, float radius, float y0, float up, int steps,
                      bool include_equator) {
  for (int i = include_equator ? 0 : 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps) * 0.5f * kPi;
    rings.push_back(
        {std::cos(t) * radius, y0 + up * std::sin(t) * radius, {std::cos(t), up * std::sin(t)}});
  }
}

PrimitiveMesh make_sphere(int segments) {
  PrimitiveMesh m;
  std::vector<Ring> rings;
  // At least two steps, or the rings would be just the two poles and every triangle would be
  // dropped. With 12 segments there are 6 steps of 30 degrees, matching the spacing around the
  // axis.
  const int steps = std::max(2, segments / 2);
  for (int i = 0; i <= steps; ++i) {
    const float t = kPi * static_cast<float>(i) / static_cast<float>(steps) - 0.5f * kPi;
    rings.push_back({std::cos(t) * 0.5f, std::sin(t) * 0.5f, {std::cos(t), std::sin(t)}});
  }
  add_revolution(m, rings, segments);
  return m;
}

PrimitiveMesh make_capsule(int segments) {
  // 1 m wide and 2 m tall: a half-metre hemisphere at each end of a one-metre band.
  PrimitiveMesh m;
  const float r = 0.5f;
  const float half_band = 0.5f;
  std::vector<Ring> rings;
  const int steps = std::max(2, segments / 4);
  std::vector<Ring> lower;
  hemisphere_rings(lower, r, -half_band, -1.0f, steps, true);
  // The lower rings come out equator first; reversed, the profile climbs from the bottom pole to
  // the top one, and the two equators, at -0.5 and 0.5, are joined as the straight band.
  std::reverse(lower.begin(), lower.end());
  rings.insert(rings.end(), lower.begin(), lower.end());
  hemisphere_rings(rings, r, half_band, 1.0f, steps, true);
  add_revolution(m, rings, segments);
  return m;
}

PrimitiveMesh make_cylinder(int segments) {
  PrimitiveMesh m;
  add_revolution(m, {{0.5f, -0.5f, {1.0f, 0.0f}}, {0.5f, 0.5f, {1.0f, 0.0f}}}, segments);
  add_cap(m, 0.5f, 0.5f, 1.0f, segments);
  add_cap(m, -0.5f, 0.5f, -1.0f, segments);
  return m;
}

}  // namespace

PrimitiveMesh make_primitive(MeshShape shape, int segments) {
  // Three is the fewest sides that enclose a volume, and the clamp also keeps zero out of the
  // angle divisions. The box and plane ignore the count.
  segments = std::max(3, segments);
  switch (shape) {
    case MeshShape::box: return make_box();
    case MeshShape::sphere: return make_sphere(segments);
    case MeshShape::capsule: return make_capsule(segments);
    case MeshShape::cylinder: return make_cylinder(segments);
    case MeshShape::plane: return make_plane();
    case MeshShape::none: return {};
  }
  return {};
}

}  // namespace hollyfen
