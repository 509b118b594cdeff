// The minimap comes close under a roof, stands back outside and further in the car.
#include "platform/minimap/minimap_zoom.h"

#include <gtest/gtest.h>

#include "platform/minimap/minimap.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A room with a ceiling 4 m up round the origin (walls left out), a walker and a car with a
// roof of its own, far from the room.
constexpr const char* kTown = R"({ "objects": [
  { "id": "ceiling", "transform": { "position": [0, 4, 0] },
    "components": [ { "type": "BoxCollider", "size": [10, 0.2, 10] } ] },
  { "id": "ground", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
  { "id": "walker", "transform": { "position": [0, 0, 0] } },
  { "id": "car", "transform": { "position": [50, 0.2, 0] },
    "components": [ { "type": "RigidBody", "mass": 1200 },
                    { "type": "BoxCollider", "center": [0, 0.85, 0], "size": [1.8, 1.4, 4.2] },
                    { "type": "CarController" } ] },
  { "id": "map", "components": [ { "type": "Minimap", "radius": 30 },
                                 { "type": "MinimapZoom", "indoor_radius": 10,
                                   "outdoor_radius": 30, "car_radius": 45 } ] } ] })";

struct Town {
  World w;
  Minimap* map = nullptr;
  Town() {
    EXPECT_TRUE(w.load(kTown)) << w.error_text();
    map = w.component<Minimap>("map");
  }
  void follow(const char* id) { map->follow(w.by_id(id)->transform()); }
};

TEST(MinimapZoom, TheRadiusFollowsWhereTheFollowedObjectIs) {
  const struct {
    const char* name;
    const char* followed;
    glm::vec3 at;
    float radius;
  } cases[] = {
      {"under the ceiling", "walker", {0, 0, 0}, 10},
      {"upstairs, under it still", "walker", {3, 2, -3}, 10},
      {"outside the room", "walker", {20, 0, 0}, 30},
      {"above the ceiling (on the roof)", "walker", {0, 4.2f, 0}, 30},
      {"in the car, whose own roof does not count", "car", {50, 0.2f, 0}, 45},
      {"in the car under the ceiling", "car", {0, 0.2f, 0}, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Town t;
    t.w.by_id(c.followed)->transform().set_position(c.at);
    t.follow(c.followed);
    t.w.step();  // the first frame it follows something sets the radius at once
    EXPECT_FLOAT_EQ(t.map->radius, c.radius);
  }
}

TEST(MinimapZoom, GlidesFromOneRadiusToTheNextAndLeavesAMapThatFollowsNothing) {
  Town t;
  t.w.step();
  EXPECT_FLOAT_EQ(t.map->radius, 30.0f);  // nothing followed: as authored

  t.follow("walker");
  t.w.step();
  EXPECT_FLOAT_EQ(t.map->radius, 10.0f);

  t.w.by_id("walker")->transform().set_position({20, 0, 0});  // out of the door
  t.w.step();
  EXPECT_GT(t.map->radius, 10.0f);
  EXPECT_LT(t.map->radius, 30.0f);  // on its way, not there at once
  t.w.run_for(1.0);
  EXPECT_FLOAT_EQ(t.map->radius, 30.0f);
}

}  // namespace
}  // namespace hollyfen
