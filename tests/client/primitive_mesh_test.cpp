// The built-in meshes: sizes, outward normals and one winding for every triangle.
#include "client/primitive_mesh.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/render/render_world.h"

namespace hollyfen {
namespace {

class Primitive : public ::testing::TestWithParam<MeshShape> {};

TEST_P(Primitive, FitsItsDeclaredBoundsWithOutwardNormalsAndOneWinding) {
  const MeshShape shape = GetParam();
  const PrimitiveMesh m = make_primitive(shape);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  const glm::vec3 half = mesh_half_extent(shape);
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(hi[a], half[a], 1e-4f) << "axis " << a;
    EXPECT_NEAR(lo[a], -half[a], 1e-4f) << "axis " << a;
  }
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const glm::vec3 n = a.normal + b.normal + c.normal;
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // Counter-clockwise seen from outside in a left-handed world: the right-handed cross
    // product points inwards. A single flipped triangle would show as a hole.
    EXPECT_LT(glm::dot(face, n), 0.0f) << "triangle " << i / 3;
    if (shape != MeshShape::plane) {
      // Normals point away from the middle (the plane is flat: its normal is +Y).
      const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(glm::dot(n, mid), 0.0f) << "triangle " << i / 3;
    } else {
      EXPECT_GT(n.y, 0.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(MeshShape::box, MeshShape::sphere, MeshShape::capsule,
                                           MeshShape::cylinder, MeshShape::plane));

TEST(PrimitiveMesh, NoneHasNothingAndSegmentsHaveAFloor) {
  EXPECT_TRUE(make_primitive(MeshShape::none).vertices.empty());
  EXPECT_FALSE(make_primitive(MeshShape::sphere, 0).indices.empty());
}

}  // namespace
}  // namespace hollyfen
