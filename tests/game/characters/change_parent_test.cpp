/*
 * Checks a trigger that gives one particular object a new parent when that object enters it. The
 * scene has a trigger volume, a car to become the parent, the awaited bag and a box that must be
 * ignored. Both movers start outside and are placed inside by hand, so each entry happens at a
 * known moment.
 */
#include "game/characters/change_parent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The trigger covers 1 m to each side of the origin. The car is away from the origin and turned by
// 90 degrees, so a bag that kept its local values instead of its world position would visibly
// jump.
constexpr const char* kBoot = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "id": "car", "name": "Car", "transform": { "position": [5, 0, 5], "rotation": [0, 90, 0] } },
  { "id": "boot", "name": "Boot", "transform": { "position": [0, 1, 0] },
    "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true },
                    { "type": "ChangeParent", "TheObj": "@bag", "TheParent": "@car" } ] },
  { "id": "bag", "name": "Bag", "transform": { "position": [6, 0, 0] },
    "components": [ { "type": "CharacterMover", "radius": 0.2, "height": 0.6, "center": [0, 0.3, 0] } ] },
  { "id": "box", "name": "Box", "transform": { "position": [-6, 0, 0] },
    "components": [ { "type": "CharacterMover", "radius": 0.2, "height": 0.6, "center": [0, 0.3, 0] } ] }
] })";

TEST(ChangeParent, OnlyTheAwaitedObjectGetsTheNewParentAndKeepsItsPlaceInTheWorld) {
  World w;
  ASSERT_TRUE(w.load(kBoot)) << w.error_text();
  w.step();
  Transform& car = w.by_id("car")->transform();
  Transform& box = w.by_id("box")->transform();
  Transform& bag = w.by_id("bag")->transform();

  // The box goes first: it is inside the trigger too, but it is not TheObj, so it stays without a
  // parent.
  box.set_position({0.3f, 0, 0});
  w.step(2);
  EXPECT_EQ(box.parent(), nullptr);

  bag.set_position({-0.3f, 0, 0.2f});
  w.step(2);
  EXPECT_EQ(bag.parent(), &car);
  EXPECT_NEAR(glm::distance(bag.position(), glm::vec3(-0.3f, 0, 0.2f)), 0.0f, 1e-4f);
  // The car moves from z = 5 to z = 8, so the bag must move by 3 as well: 0.2 + 3 = 3.2.
  car.set_position({5, 0, 8});
  EXPECT_NEAR(bag.position().z, 3.2f, 1e-4f) << "it rides with the car now";
}

TEST(ChangeParent, BothTransformsAreRequired) {
  for (const char* missing : {"TheObj", "TheParent"}) {
    SCOPED_TRACE(missing);
    World w;
    // Each round supplies only the other reference, so the error must name exactly the one left
    // out.
    const std::string other = std::string(missing) == "TheObj" ? "TheParent" : "TheObj";
    EXPECT_FALSE(w.load(std::string(R"({ "objects": [ { "id": "a", "name": "A" },
        { "id": "t", "name": "T", "components": [ { "type": "ChangeParent", ")") +
                        other + R"(": "@a" } ] } ] })"));
    EXPECT_NE(w.error_text().find(std::string("missing required reference ") + missing +
                                  " of ChangeParent"),
              std::string::npos)
        << w.error_text();
  }
}

}  // namespace
}  // namespace hollyfen
