#include "platform/physics/shape_overlap.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace hollyfen {
namespace {

glm::mat3 turned(float degrees, glm::vec3 axis) {
  return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

// A 2 m cube at the origin, axis-aligned unless a case turns it.
PlacedShape cube(glm::vec3 at = glm::vec3(0.0f), glm::mat3 axes = glm::mat3(1.0f)) {
  return PlacedShape::box(at, axes, glm::vec3(1.0f));
}

struct OverlapCase {
  const char* name;
  PlacedShape x;
  PlacedShape y;
  bool overlap;
};

class ShapeOverlapTable : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlapTable, MatchesTheExactGeometryBothWaysRound) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(shapes_overlap(c.x, c.y), c.overlap);
  EXPECT_EQ(shapes_overlap(c.y, c.x), c.overlap);
}

const float kRoot2 = glm::sqrt(2.0f);

const OverlapCase kOverlapCases[] = {
    // Spheres against a box: faces, and the corners a rounded box would cut off.
    {"SphereInsideBox", cube(), PlacedShape::sphere({0.2f, 0.3f, 0.0f}, 0.1f), true},
    {"SphereJustOverAFace", cube(), PlacedShape::sphere({1.39f, 0.0f, 0.0f}, 0.4f), true},
    {"SphereJustOffAFace", cube(), PlacedShape::sphere({1.41f, 0.0f, 0.0f}, 0.4f), false},
    {"SphereTouchingAFace", cube(), PlacedShape::sphere({1.5f, 0.0f, 0.0f}, 0.5f), true},
    // 0.17 m out on two axes: 0.240 m from the edge, inside a 0.25 m radius.
    {"SphereReachingAnEdge", cube(), PlacedShape::sphere({1.17f, 1.17f, 0.0f}, 0.25f), true},
    {"SphereMissingAnEdge", cube(), PlacedShape::sphere({1.18f, 1.18f, 0.0f}, 0.25f), false},
    // 0.14 m out on all three axes: 0.242 m from the corner.
    {"SphereReachingACorner", cube(), PlacedShape::sphere(glm::vec3(1.14f), 0.25f), true},
    {"SphereMissingACorner", cube(), PlacedShape::sphere(glm::vec3(1.15f), 0.25f), false},
    // Turned 45 degrees about Y, the cube reaches 1.414 m along X.
    {"SphereAgainstATurnedBoxCorner", cube({}, turned(45.0f, {0, 1, 0})),
     PlacedShape::sphere({1.5f, 0.0f, 0.0f}, 0.1f), true},
    {"SphereWhereATurnedBoxIsNot", cube({}, turned(45.0f, {0, 1, 0})),
     PlacedShape::sphere({1.05f, 0.0f, 1.05f}, 0.1f), false},

    // Capsules against a box: through it with both ends outside, along a face, near an edge.
    {"CapsuleThroughTheBox", cube(), PlacedShape::capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), true},
    {"CapsuleAlongAFace", cube(), PlacedShape::capsule({1.2f, -3, 0}, {1.2f, 3, 0}, 0.25f), true},
    {"CapsuleBesideAFace", cube(), PlacedShape::capsule({1.3f, -3, 0}, {1.3f, 3, 0}, 0.25f), false},
    // Across the edge at x = z = 1, diagonally: its middle comes within 0.283 m of the edge.
    {"CapsuleMiddleNearAnEdge", cube(),
     PlacedShape::capsule({1.2f + 2.0f, 0.0f, 1.2f - 2.0f}, {1.2f - 2.0f, 0.0f, 1.2f + 2.0f}, 0.3f),
     true},
    {"CapsuleMiddleOffAnEdge", cube(),
     PlacedShape::capsule({1.2f + 2.0f, 0.0f, 1.2f - 2.0f}, {1.2f - 2.0f, 0.0f, 1.2f + 2.0f},
                          0.25f),
     false},
    {"CapsuleEndInsideTheBox", cube(), PlacedShape::capsule({0.5f, 0, 0}, {5, 5, 5}, 0.01f), true},

    // Round shapes against each other.
    {"SpheresTouching", PlacedShape::sphere({0, 0, 0}, 0.5f), PlacedShape::sphere({1, 0, 0}, 0.5f),
     true},
    {"SpheresApart", PlacedShape::sphere({0, 0, 0}, 0.5f), PlacedShape::sphere({1.01f, 0, 0}, 0.5f),
     false},
    {"CrossedCapsulesWithAGap", PlacedShape::capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
     PlacedShape::capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.2f), false},
    {"CrossedCapsulesOverlapping", PlacedShape::capsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
     PlacedShape::capsule({0, 0.45f, -1}, {0, 0.45f, 1}, 0.25f), true},
    {"ParallelCapsulesSideBySide", PlacedShape::capsule({0, 0, 0}, {0, 2, 0}, 0.3f),
     PlacedShape::capsule({0.5f, 1, 0}, {0.5f, 3, 0}, 0.3f), true},
    {"CapsulesInALineEndToEnd", PlacedShape::capsule({0, 0, 0}, {0, 2, 0}, 0.3f),
     PlacedShape::capsule({0, 2.7f, 0}, {0, 4, 0}, 0.3f), false},
    {"SphereBesideACapsuleMiddle", PlacedShape::capsule({0, -2, 0}, {0, 2, 0}, 0.3f),
     PlacedShape::sphere({0.5f, 0.1f, 0}, 0.25f), true},

    // Boxes: faces apart or touching, and edges that only a cross-product axis separates:
    // one cube turned about Z stands on its edge (ridge along Z at y = 1.414), the other,
    // turned about X, hangs its edge along X just above that ridge.
    {"BoxesFaceToFace", cube(), cube({2.0f, 0.5f, 0.0f}), true},
    {"BoxesApart", cube(), cube({2.01f, 0.0f, 0.0f}), false},
    {"TurnedBoxesCornerIntoFace", cube(), cube({2.3f, 0.0f, 0.0f}, turned(45.0f, {0, 0, 1})), true},
    {"EdgeJustAboveARidge", cube({}, turned(45.0f, {0, 0, 1})),
     cube({0.0f, 2.0f * kRoot2 + 0.05f, 0.0f}, turned(45.0f, {1, 0, 0})), false},
    {"EdgeJustIntoARidge", cube({}, turned(45.0f, {0, 0, 1})),
     cube({0.0f, 2.0f * kRoot2 - 0.05f, 0.0f}, turned(45.0f, {1, 0, 0})), true},
    {"ParallelTurnedBoxes", cube({}, turned(30.0f, {0, 1, 0})),
     cube({1.9f, 0.0f, 0.0f}, turned(30.0f, {0, 1, 0})), true},
};

INSTANTIATE_TEST_SUITE_P(ShapeOverlap, ShapeOverlapTable, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeOverlap, SegmentToBoxDistanceIsExactOnEveryPiece) {
  const glm::vec3 h(1.0f);
  // A point outside a face, an edge and a corner.
  EXPECT_FLOAT_EQ(segment_box_distance2({3, 0, 0}, {0, 0, 0}, h), 4.0f);
  EXPECT_FLOAT_EQ(segment_box_distance2({2, 2, 0}, {0, 0, 0}, h), 2.0f);
  EXPECT_FLOAT_EQ(segment_box_distance2({2, 2, 2}, {0, 0, 0}, h), 3.0f);
  // Passing over the top face 0.5 m up, then past an edge diagonally: the nearest point is in
  // the middle of the segment, not at either end.
  EXPECT_FLOAT_EQ(segment_box_distance2({-3, 1.5f, 0}, {6, 0, 0}, h), 0.25f);
  EXPECT_NEAR(segment_box_distance2({4, 0, -1}, {-4, 0, 4}, h), 0.5f, 1e-5f);
  // Through the box.
  EXPECT_FLOAT_EQ(segment_box_distance2({-3, 0.2f, 0.3f}, {6, 0, 0}, h), 0.0f);
}

TEST(ShapeOverlap, SegmentToSegmentDistanceHandlesPointsAndParallels) {
  EXPECT_FLOAT_EQ(segment_segment_distance2({0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}), 25.0f);
  EXPECT_FLOAT_EQ(segment_segment_distance2({0, 0, 0}, {0, 0, 0}, {-1, 2, 0}, {1, 2, 0}), 4.0f);
  EXPECT_FLOAT_EQ(segment_segment_distance2({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {5, 1, 0}), 1.0f);
  EXPECT_FLOAT_EQ(segment_segment_distance2({0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {5, 1, 0}), 2.0f);
  EXPECT_FLOAT_EQ(segment_segment_distance2({-1, 0, 0}, {1, 0, 0}, {0, -1, 3}, {0, 1, 3}), 9.0f);
}

}  // namespace
}  // namespace hollyfen
