/*
 * Checks where a minimap puts markers relative to the transform it follows, which markers it
 * lists, and how it is dumped and loaded. The fixture holds a followed player, a map and one
 * marked object. Tests move or switch these and call markers(), which shows the change at once
 * without a world step. Offsets have x to the right and y ahead, and they turn with the heading
 * unless heading_follows is off.
 */
#include "platform/minimap/minimap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/minimap/minimap_marker.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The map, the player it follows and one marker.
class MinimapTest : public ::testing::Test {
 protected:
  // The world has to be declared first: members are initialised in this order, and the references
  // below are to objects that it makes.
  World w;
  SceneObject& player = w.make("Player");
  Minimap& map = w.make("Map").add_component<Minimap>();
  SceneObject& task = w.make("Task");
  MinimapMarker& marker = task.add_component<MinimapMarker>();

  void SetUp() override { map.follow(player.transform()); }

  MinimapBlip only_blip() {
    const auto blips = map.markers();
    EXPECT_EQ(blips.size(), 1u);
    // The size check above does not end the test, so an empty list gives a default blip here
    // instead of a read past the end.
    return blips.empty() ? MinimapBlip{} : blips[0];
  }
};

TEST_F(MinimapTest, MarkersSitRelativeToTheFollowedTransform) {
  struct Case {
    const char* name;
    glm::vec3 player;
    float yaw;  // degrees
    bool heading_follows;
    glm::vec3 marker;
    glm::vec2 offset;  // x right, y ahead
  };
  // The offset is the marker's difference in x and z, turned by the yaw. At yaw 90 ahead is +X and
  // right is -Z, so a marker 5 towards +Z comes out as {-5, 0}. With the heading ignored, a
  // difference of 3 in x and 5 in z stays {3, 5}.
  const Case cases[] = {
      {"ahead, facing +Z", {10, 0, 10}, 0, true, {10, 0, 15}, {0, 5}},
      {"to the right, facing +Z", {10, 0, 10}, 0, true, {13, 7, 10}, {3, 0}},
      {"+Z is on the left when facing +X", {10, 0, 10}, 90, true, {10, 0, 15}, {-5, 0}},
      {"+X is ahead when facing +X", {10, 0, 10}, 90, true, {13, 0, 10}, {0, 3}},
      {"behind when facing -Z", {0, 0, 0}, 180, true, {0, 0, 4}, {0, -4}},
      {"+Z is on the right when facing -X", {0, 0, 0}, 270, true, {0, 0, 4}, {4, 0}},
      {"north up ignores the heading", {10, 0, 10}, 90, false, {13, 0, 15}, {3, 5}},
      {"heights are ignored", {0, 30, 0}, 0, true, {1, -5, 2}, {1, 2}},
  };
  for (const Case& c : cases) {
    player.transform().set_position(c.player);
    player.transform().set_euler_angles({0.0f, c.yaw, 0.0f});
    map.heading_follows = c.heading_follows;
    task.transform().set_position(c.marker);
    const MinimapBlip b = only_blip();
    EXPECT_NEAR(b.offset.x, c.offset.x, 1e-4f) << c.name;
    EXPECT_NEAR(b.offset.y, c.offset.y, 1e-4f) << c.name;
    // With heading_follows off, heading() reports 0 even though the player is turned by 90
    // degrees.
    EXPECT_NEAR(map.heading(), c.heading_follows ? c.yaw : 0.0f, 1e-3f) << c.name;
  }
}

TEST_F(MinimapTest, APitchedOrRolledFollowerStillTurnsTheMapByItsHeadingOnly) {
  // If the whole rotation were used, the pitch and roll would shorten or skew the offset. A marker
  // 6 along +X must stay exactly 6 ahead.
  player.transform().set_euler_angles({20.0f, 90.0f, 10.0f});  // a car on a slope, heading +X
  task.transform().set_position({6.0f, 0.0f, 0.0f});
  const MinimapBlip b = only_blip();
  EXPECT_NEAR(b.offset.x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.offset.y, 6.0f, 1e-4f);
}

// A walker's map turns with her follow camera: she keeps her own facing while the camera
// orbits round her, and the map must still put ahead what the stick walks towards.
TEST_F(MinimapTest, TurnedByAnotherTransformTheMapKeepsItsCentreButTakesThatHeading) {
  SceneObject& camera = w.make("Camera");
  camera.transform().set_euler_angles({40.0f, 90.0f, 0.0f});  // pitched down, looking +X
  player.transform().set_euler_angles({0.0f, 180.0f, 0.0f});  // she faces -Z
  player.transform().set_position({10.0f, 0.0f, 10.0f});
  // The first transform gives the centre and the second the heading. The marker lies 3 towards +X
  // from the player and the camera looks along +X, so it is 3 ahead. The camera's own position
  // must not matter.
  map.follow(player.transform(), &camera.transform());
  task.transform().set_position({13.0f, 0.0f, 10.0f});
  MinimapBlip b = only_blip();
  EXPECT_NEAR(map.heading(), 90.0f, 1e-3f);
  EXPECT_NEAR(b.offset.x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.offset.y, 3.0f, 1e-4f);
  // Following something else without a heading source drops the old one.
  map.follow(player.transform());
  b = only_blip();
  EXPECT_NEAR(map.heading(), 180.0f, 1e-3f);
  EXPECT_NEAR(b.offset.x, -3.0f, 1e-4f);  // +X is on the left when facing -Z
  EXPECT_NEAR(b.offset.y, 0.0f, 1e-4f);
}

TEST_F(MinimapTest, InRangeUpToTheRadius) {
  map.radius = 5.0f;
  map.heading_follows = false;
  struct Case {
    glm::vec3 at;
    bool in_range;
  };
  // The first marker is at exactly √(3² + 4²) = 5, so the radius itself counts as in range, while
  // 3.1 gives about 5.06 and does not. The height of 100 must not add to the distance.
  const Case cases[] = {{{3, 0, 4}, true},
                        {{0, 0, 0}, true},
                        {{3.1f, 0, 4}, false},
                        {{0, 100, 0.5f}, true},
                        {{-40, 0, 0}, false}};
  for (const Case& c : cases) {
    task.transform().set_position(c.at);
    // A marker out of range is still listed, with in_range false, so one blip is expected in each
    // case.
    const MinimapBlip b = only_blip();
    EXPECT_EQ(b.in_range, c.in_range) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(b.distance, glm::length(glm::vec2(c.at.x, c.at.z)), 1e-5f);
  }
}

TEST_F(MinimapTest, OnlyShownMarkersOnActiveObjectsAreListed) {
  EXPECT_EQ(map.markers().size(), 1u);
  // Each switch is put back before the next is tried, so every empty list has a single cause.
  marker.shown = false;
  EXPECT_TRUE(map.markers().empty());
  marker.shown = true;
  marker.set_enabled(false);
  EXPECT_TRUE(map.markers().empty());
  marker.set_enabled(true);
  task.set_active(false);
  EXPECT_TRUE(map.markers().empty());
  task.set_active(true);
  w.scene().destroy(task);
  EXPECT_TRUE(map.markers().empty()) << "gone from the moment it is destroyed";
  w.step();
  EXPECT_TRUE(map.markers().empty());
}

TEST_F(MinimapTest, ListsMarkersOfKeptObjectsAndFollowsWhatItIsToldTo) {
  SceneObject& car = w.make("Car");
  car.transform().set_position({0.0f, 0.0f, -10.0f});
  SceneObject& kept = w.make("Kept");
  kept.add_component<MinimapMarker>();
  w.runtime().keep_across_loads(kept);
  task.transform().set_position({0.0f, 0.0f, 5.0f});
  EXPECT_EQ(map.markers().size(), 2u);

  map.follow(car.transform());
  map.heading_follows = false;
  std::vector<std::string> seen;
  for (const MinimapBlip& b : map.markers()) {
    // Seen from the car at z = -10, Kept at the origin is 10 ahead and Task at z = 5 is 15 ahead.
    // Kept is expected first although Task was made earlier.
    seen.push_back(b.marker->object().name() + " " + std::to_string(static_cast<int>(b.offset.y)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Kept 10", "Task 15"}));
}

TEST_F(MinimapTest, NothingIsListedWhileNothingIsFollowed) {
  map.followed = nullptr;
  EXPECT_TRUE(map.markers().empty());
  EXPECT_EQ(map.heading(), 0.0f);
  map.follow(player.transform());
  // The map outlives what it follows, so after this it must list nothing rather than use the old
  // transform.
  w.scene().destroy(player);
  w.step();
  EXPECT_TRUE(map.markers().empty()) << "the followed object was destroyed";
}

TEST_F(MinimapTest, DumpsWhatItFollowsAndItsMarkers) {
  map.heading_follows = false;
  task.transform().set_position({2.0f, 0.0f, 3.0f});
  nlohmann::json out;
  map.dump_state(out);
  EXPECT_EQ(out["following"], "/Player");
  ASSERT_EQ(out["markers"].size(), 1u);
  EXPECT_EQ(out["markers"][0]["object"], "/Task");
  EXPECT_EQ(out["markers"][0]["offset"], nlohmann::json({2.0f, 3.0f}));
  EXPECT_EQ(out["markers"][0]["in_range"], true);

  nlohmann::json m;
  marker.shown = false;
  marker.dump_state(m);
  // The marker's own dump tells that it is hidden, which the map's list can show only by leaving
  // it out.
  EXPECT_EQ(m["listed"], false);
}

TEST(MinimapScene, LoadsFromASceneFile) {
  World w;
  // The sprites have to be known before the load, which checks icon names: the unknown one at the
  // end makes a load fail.
  w.set_assets(nlohmann::json::parse(R"({ "sprites": { "task_icon": { "shape": "circle" } } })"));
  ASSERT_TRUE(w.load(R"({ "objects": [
      { "id": "player", "name": "Player", "transform": { "position": [0, 0, 0] } },
      { "id": "map", "name": "Map", "components": [
          { "type": "Minimap", "followed": "@player", "radius": 25, "heading_follows": false } ] },
      { "id": "task", "name": "Task", "transform": { "position": [0, 0, 30] }, "components": [
          { "type": "MinimapMarker", "icon": "task_icon", "color": "#ff8000" } ] } ] })"))
      << w.error_text();
  Minimap& map = *w.component<Minimap>("map");
  EXPECT_EQ(map.radius, 25.0f);
  const auto blips = map.markers();
  ASSERT_EQ(blips.size(), 1u);
  EXPECT_EQ(blips[0].marker->icon.name, "task_icon");
  // In #ff8000 the green part is hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(blips[0].marker->color.g, 128.0f / 255.0f);
  // The task is 30 away and the radius is 25, so it is listed but out of range.
  EXPECT_FALSE(blips[0].in_range);

  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "t", "name": "T", "components": [
      { "type": "MinimapMarker", "icon": "no_such_sprite" } ] } ] })"));
}

}  // namespace
}  // namespace hollyfen
