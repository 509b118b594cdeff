/*
 * Checks the search for the first wall along a line, in small worlds built from tagged one-metre
 * boxes. Each case places its boxes on the Z axis, may name one object to ignore, and states which
 * wall should be found and how far away. The loop builds a fresh world per case, so no box carries
 * over into the next, then searches from the origin to z = 10.
 */
#include "game/core/wall_line.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

SceneObject& box(World& w, const char* name, const char* tag, float z,
                 SceneObject* parent = nullptr) {
  SceneObject& o = w.make(name, parent);
  o.set_tag(tag);
  o.transform().set_position({0.0f, 0.0f, z});
  // A wall placed at z = 6 is therefore met at 5.5, and one at 12 begins at 11.5, beyond the end
  // of the line.
  o.add_component<BoxCollider>();  // 1 m cube: its near face is half a metre before z
  return o;
}

// Along +Z from the origin: the first wall is what counts, whatever stands before it, and its
// distance is from the line's start.
TEST(WallLine, FindsTheFirstWallPastEverythingElseMeasuredFromTheStart) {
  struct Case {
    const char* name;
    void (*build)(World& w, SceneObject*& ignored);
    const char* expected;  // nullptr: no wall on the line
    float distance;
  };
  const Case cases[] = {
      {"a wall alone", [](World& w, SceneObject*&) { box(w, "wall", "Wall", 6.0f); }, "wall", 5.5f},
      {"cupboards before the wall",
       [](World& w, SceneObject*&) {
         box(w, "cupboard", "Untagged", 2.0f);
         box(w, "shelf", "Untagged", 4.0f);
         box(w, "wall", "Wall", 6.0f);
       },
       "wall", 5.5f},
      {"nothing but furniture",
       [](World& w, SceneObject*&) { box(w, "cupboard", "Untagged", 2.0f); }, nullptr, 0.0f},
      {"the followed character tagged like a wall",
       [](World& w, SceneObject*& ignored) {
         // Its near face is at 0.5, so without being ignored it would be the first wall hit.
         ignored = &box(w, "mother", "Wall", 1.0f);
         box(w, "wall", "Wall", 6.0f);
       },
       "wall", 5.5f},
      {"a body joining an untagged part and a wall part",
       [](World& w, SceneObject*&) {
         // The child's collider belongs to the van's rigid body, so the tag has to be read from
         // the part that was hit and not from the body's own object.
         SceneObject& van = box(w, "van", "Untagged", 3.0f);
         van.add_component<RigidBody>().isKinematic = true;
         box(w, "vanWall", "Wall", 6.0f, &van);
       },
       "vanWall", 5.5f},
      {"the wall beyond the line's end",
       [](World& w, SceneObject*&) { box(w, "wall", "Wall", 12.0f); }, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject* ignored = nullptr;
    c.build(w, ignored);
    w.step();
    Physics& physics = w.runtime().service<Physics>();
    const auto hit = first_wall_on_line(physics, ignored, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    if (!c.expected) {
      // The message is evaluated only if the check fails, and then there is a hit to read from.
      EXPECT_FALSE(hit.has_value()) << hit->collider->object().name();
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    // The line starts at the origin and runs along Z, so the hit point's z equals the distance.
    EXPECT_NEAR(hit->point.z, c.distance, 0.02f);
  }
}

}  // namespace
}  // namespace hollyfen
