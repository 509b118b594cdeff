#pragma once
// Triangle meshes of the built-in primitives, made on the CPU once and shared by every renderer.
// Sizes match mesh_renderer.h: box, sphere and cylinder fill a 1 m cube centred on the origin,
// the capsule is 1 m wide and 2 m tall, both standing along +Y; the plane is 10 × 10 m facing +Y.
//
// Winding: seen from outside, each triangle runs counter-clockwise in the (left-handed) world, and
// so on screen: the default counter-clockwise front faces cull the insides (see render_world.h).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_renderer.h"

namespace hollyfen {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

// `segments`: divisions around curved meshes (at least 3).
[[nodiscard]] PrimitiveMesh make_primitive(MeshShape shape, int segments = 24);

}  // namespace hollyfen
