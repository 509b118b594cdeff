// Where the client draws the minimap and its markers, and the top-down camera it draws the
// world with; no window is needed.
#include "client/minimap_view.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/minimap/minimap.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A map of radius 20 m following the player at (10, 0, 5), with one marker; 1920 x 1080
// unless a test says.
struct MapWorld {
  // Declared first because members initialise in declaration order: the references below are
  // filled by calls on w, and it is destroyed after them.
  World w;
  SceneObject& player = w.make("Player");
  SceneObject& map_object = w.make("Map");
  Minimap& map = map_object.add_component<Minimap>();
  SceneObject& task = w.make("Task");
  MinimapMarker& marker = task.add_component<MinimapMarker>();

  MapWorld() {
    map.follow(player.transform());
    map.radius = 20.0f;
    player.transform().set_position({10, 0, 5});
  }

  // Asks minimap_view afresh on each call, so a test can change the world and call again without a
  // step in between. Empty means the map is not to be drawn.
  std::optional<MinimapView> view(int width = 1920, int height = 1080) {
    return minimap_view(w.runtime(), width, height);
  }
};

// Inheriting the fixture world gives each TEST_F a fresh one, with map, player and marker usable
// by their bare names.
class MinimapViewTest : public ::testing::Test, protected MapWorld {};

TEST(MinimapView, ShownOnlyWhileActiveEnabledFollowingAndSlidIn) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing and reach the
    // world through their argument.
    void (*change)(MapWorld&);
    bool shown;
  };
  const Case cases[] = {
      {"as set up", [](MapWorld&) {}, true},
      {"disabled", [](MapWorld& t) { t.map.set_enabled(false); }, false},
      {"object inactive", [](MapWorld& t) { t.map_object.set_active(false); }, false},
      {"nothing followed", [](MapWorld& t) { t.map.followed = nullptr; }, false},
      {"followed object destroyed",
       [](MapWorld& t) {
         t.w.scene().destroy(t.player);
         // The view is read after a step has run on the destruction, so this case says nothing of
         // the moment between the two.
         t.w.step();
       },
       false},
      {"slid away: \"show\" false",
       [](MapWorld& t) {
         // A map object without a controller is shown, as the first case proves. Once it has one,
         // "show" must be true, and a flag that was never set counts as false.
         t.map_object.add_component<AnimationController>().set_bool("show", false);
       },
       false},
      {"controller never told to show it",
       [](MapWorld& t) { t.map_object.add_component<AnimationController>(); }, false},
      {"slid in: \"show\" true",
       [](MapWorld& t) {
         t.map_object.add_component<AnimationController>().set_bool("show", true);
       },
       true},
  };
  for (const Case& c : cases) {
    // A new world per case keeps one change from leaking into the next.
    MapWorld t;
    c.change(t);
    EXPECT_EQ(t.view().has_value(), c.shown) << c.name;
    // The model's own answer must agree with the client's, or the two would differ on whether the
    // map is up.
    EXPECT_EQ(t.map.shown(), c.shown) << c.name;
  }
}

TEST_F(MinimapViewTest, SquareSitsInTheTopRightCornerOfTheInterface) {
  struct Case {
    int width, height;
    WindowRect square;
  };
  // At 1920 x 1080 the left edge is 1920 - 24 - 220 = 1676. At 1280 x 720 the interface scales by
  // 2/3, so the margin of 24 becomes 16. At 2560 x 1080 the scale stays 1 and each side bar is
  // (2560 - 1920) / 2 = 320 wide, which shifts x by 320.
  const Case cases[] = {
      {1920, 1080, {1676, 24, 220, 220}},
      {1280, 720, {1676.0f * 2 / 3, 16, 220.0f * 2 / 3, 220.0f * 2 / 3}},
      // A wider window has bars at the sides: the map stays in the interface's corner.
      {2560, 1080, {320 + 1676, 24, 220, 220}},
  };
  for (const Case& c : cases) {
    const auto v = view(c.width, c.height);
    ASSERT_TRUE(v) << c.width;
    EXPECT_NEAR(v->square.x, c.square.x, 1e-3f) << c.width;
    EXPECT_NEAR(v->square.y, c.square.y, 1e-3f) << c.width;
    EXPECT_NEAR(v->square.width, c.square.width, 1e-3f) << c.width;
    EXPECT_NEAR(v->square.height, c.square.height, 1e-3f) << c.width;
  }
  // Both values are read at the next view: 1920 - 0 - 400 = 1520 for the left edge, and no margin
  // puts the top at 0.
  map.size = 400.0f;
  map.margin = 0.0f;
  const auto v = view();
  ASSERT_TRUE(v);
  EXPECT_FLOAT_EQ(v->square.x, 1520.0f);
  EXPECT_FLOAT_EQ(v->square.y, 0.0f);
  EXPECT_FLOAT_EQ(v->square.width, 400.0f);
  EXPECT_FALSE(view(0, 1080)) << "a window with no area shows nothing";
}

TEST_F(MinimapViewTest, MarkersSitWhereTheMapPutsThemAndFarOnesArePinnedToTheEdge) {
  // Square (1676, 24, 220, 220): centre (1786, 134), 110 px for the 20 m radius.
  struct Case {
    const char* name;
    float yaw;
    bool heading_follows;
    glm::vec3 marker;
    glm::vec2 dot;
    bool pinned;
  };
  // One metre is 110 / 20 = 5.5 px; right adds to x and ahead subtracts from y, so 10 m ahead is
  // 134 - 55 = 79. The corner case is 18 m off on both axes, about 25.5 m away, yet 99 px still
  // fits the square: pinning goes by the square, not the circle. The last case is 100 m left and
  // 50 m behind; its longer axis stops half a dot inside the edge and the other keeps half that
  // length, so the direction is preserved.
  const Case cases[] = {
      {"10 m ahead, facing +Z", 0, true, {10, 0, 15}, {1786, 79}, false},
      {"10 m to the right", 0, true, {20, 0, 5}, {1841, 134}, false},
      {"ahead is up whichever way the player faces", 90, true, {20, 0, 5}, {1786, 79}, false},
      {"north up: +X is right", 90, false, {20, 0, 5}, {1841, 134}, false},
      {"in the square's corner, beyond the radius", 0, true, {28, 0, 23}, {1885, 35}, false},
      {"far ahead: on the top edge",
       0,
       true,
       {10, 0, 105},
       {1786, 24 + kMinimapPinnedDot / 2},
       true},
      {"far to the left and behind: on the edge in its direction",
       0,
       true,
       {-90, 0, -45},
       {1676 + kMinimapPinnedDot / 2, 134 + 0.5f * (110 - kMinimapPinnedDot / 2)},
       true},
  };
  for (const Case& c : cases) {
    // Yaw, heading mode and marker position are all set again for each case, since the world is
    // shared by the whole table.
    player.transform().set_euler_angles({0, c.yaw, 0});
    map.heading_follows = c.heading_follows;
    task.transform().set_position(c.marker);
    const auto v = view();
    ASSERT_TRUE(v) << c.name;
    // Must stop the test on failure, because dots[0] is read next.
    ASSERT_EQ(v->dots.size(), 1u) << c.name;
    EXPECT_NEAR(v->dots[0].center.x, c.dot.x, 1e-2f) << c.name;
    EXPECT_NEAR(v->dots[0].center.y, c.dot.y, 1e-2f) << c.name;
    EXPECT_EQ(v->dots[0].pinned, c.pinned) << c.name;
  }
}

TEST_F(MinimapViewTest, OnlyListedMarkersGetDotsInTheirColourAndIcon) {
  marker.color = {1.0f, 0.0f, 1.0f, 1.0f};
  SceneObject& other = w.make("Other");
  auto& second = other.add_component<MinimapMarker>();
  second.icon = Sprite("task_icon");
  auto v = view();
  ASSERT_TRUE(v);
  // The dots come in the order the markers were added here, and the indices below rely on it.
  ASSERT_EQ(v->dots.size(), 2u);
  EXPECT_EQ(v->dots[0].color, marker.color);
  EXPECT_TRUE(v->dots[0].icon.empty());
  EXPECT_EQ(v->dots[1].icon, "task_icon");
  EXPECT_FLOAT_EQ(v->dots[0].size, kMinimapDot);

  // Two separate ways to hide a marker, one on the component and one on its object. The map itself
  // stays up, so the view has a value with an empty list.
  marker.shown = false;
  other.set_active(false);
  v = view();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->dots.empty()) << "a marker switched off or on an inactive object is not drawn";
}

TEST_F(MinimapViewTest, CameraShowsTheWorldAsTheMapPlacesIt) {
  // Whatever way the map is turned, a world point lands in the picture where the model puts it:
  // NDC = map offset / radius (x right, y up = ahead); the arrow shows her facing on it.
  enum class Turn { with_her, north_up, by_her_camera };
  SceneObject& camera = w.make("FollowCamera");
  // The 35 degree pitch must have no effect: the map takes just the 120 degree yaw from this
  // camera, as the expected arrow below shows.
  camera.transform().set_euler_angles({35.0f, 120.0f, 0.0f});
  // Heights of 1.5 and -2 check that height changes depth but not the place in the picture. The
  // last point is 20 m ahead at yaw 0, exactly on the edge.
  const glm::vec3 points[] = {{10, 0, 15}, {20, 0, 5}, {-3, 0, -8}, {14, 1.5f, 9}, {10, -2, 25}};
  for (float yaw : {0.0f, 37.0f, 90.0f, 200.0f}) {
    for (Turn turn : {Turn::with_her, Turn::north_up, Turn::by_her_camera}) {
      SCOPED_TRACE("yaw " + std::to_string(yaw) + " turn " +
                   std::to_string(static_cast<int>(turn)));
      player.transform().set_euler_angles({0, yaw, 0});
      map.heading_follows = turn != Turn::north_up;
      // Passing null in the other two modes drops the camera left by the previous round.
      map.follow(player.transform(), turn == Turn::by_her_camera ? &camera.transform() : nullptr);
      const auto v = view();
      ASSERT_TRUE(v);
      for (const glm::vec3& p : points) {
        const auto ndc = v->camera.to_ndc(p);
        ASSERT_TRUE(ndc);
        // With yaw 0 and the map turning with her, (10, 0, 15) is offset (0, 10), which over 20
        // gives NDC (0, 0.5).
        const glm::vec2 expected = map.map_offset(p) / map.radius;
        EXPECT_NEAR(ndc->x, expected.x, 1e-4f);
        EXPECT_NEAR(ndc->y, expected.y, 1e-4f);
        EXPECT_GT(ndc->z, -1.0f) << "inside the depth range";
        EXPECT_LT(ndc->z, 1.0f);
      }
      // The arrow is her yaw less the map's own turn: nothing when the map turns with her, the
      // full yaw with north up, and for yaw 37 under her camera 37 - 120 = -83.
      const float facing = turn == Turn::with_her   ? 0.0f
                           : turn == Turn::north_up ? yaw
                                                    : yaw - 120.0f;
      // Compares angles modulo a full turn, so an arrow of 277 matches a facing of -83.
      const float off = std::remainder(v->arrow_degrees - facing, 360.0f);
      EXPECT_NEAR(off, 0.0f, 1e-3f) << "arrow at " << v->arrow_degrees << ", facing " << facing;
    }
  }
}

TEST_F(MinimapViewTest, CutLiesAboveTheFollowedFeet) {
  player.transform().set_position({0, 4, 0});  // upstairs
  const auto v = view();
  ASSERT_TRUE(v);
  // The cut is measured from the followed object's height, not from zero, so it moves up with her
  // from floor to floor.
  EXPECT_FLOAT_EQ(v->ceiling, 4.0f + kMinimapCut);
}

// The floor plan of a room: the player at (10, 0, 5) facing +Z, 5.5 pixels to the metre,
// the square's centre at (1786, 134).
TEST(MinimapFloorPlan, OutlinesFromAboveInHeightOrderWithoutWhatIsAboveTheCut) {
  MapWorld m;
  m.w.set_assets(nlohmann::json::parse(R"({ "materials": {
      "wood": { "color": "#804020" }, "paint": { "color": "#ffffff" } } })"));
  // Builds one piece of the room. The name also picks the material: "table" is wood and all others
  // are paint, so renaming the table would break the colour checks.
  auto mesh = [&](const char* name, MeshShape shape, glm::vec3 at, glm::vec3 scale,
                  glm::vec3 euler = glm::vec3(0.0f)) {
    SceneObject& o = m.w.make(name);
    o.transform().set_position(at);
    o.transform().set_euler_angles(euler);
    o.transform().set_local_scale(scale);
    auto& r = o.add_component<MeshRenderer>();
    r.mesh = shape;
    r.materials = List<Material>{Material(std::string(name) == "table" ? "wood" : "paint")};
  };
  // The pieces are created out of height order on purpose, the wall before the table and the
  // floor, so the order of the result has to come from sorting.
  mesh("ground", MeshShape::plane, {10, -1, 5}, {10, 1, 10});  // hidden under the floor
  mesh("wall", MeshShape::box, {0, 1.5f, 5}, {0.2f, 3, 10});   // rises through the cut
  mesh("table", MeshShape::box, {14, 0.4f, 5}, {2, 0.8f, 2});
  mesh("floor", MeshShape::box, {10, -0.1f, 5}, {100, 0.2f, 100});     // far beyond the square
  mesh("roof", MeshShape::box, {10, 3, 5}, {10, 0.4f, 10});            // wholly above the cut
  mesh("sign", MeshShape::plane, {10, 1, 10}, {1, 1, 1}, {90, 0, 0});  // on its edge
  mesh("bench", MeshShape::capsule, {10, 0.5f, 15}, {1, 1, 1}, {0, 0, 90});  // lying along x

  const auto v = m.view();
  ASSERT_TRUE(v);
  // The meshes are gathered through the map's own camera, then turned into outlines in window
  // pixels by minimap_shapes.
  const RenderSnapshot seen = m.w.runtime().service<RenderWorld>().snapshot_from(v->camera);
  const auto shapes = minimap_shapes(*v, seen.items);
  ASSERT_EQ(shapes.size(), 4u)
      << "the roof, the sheet on its edge and the ground under the floor are left out";

  // Smallest and largest corner of an outline. The start values are inverted so that the first
  // point replaces both.
  auto bounds = [](const MinimapShape& s) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 p : s.outline) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return std::pair{lo, hi};
  };
  // Drawn lowest first: the floor (top 0), the table (0.8), the bench (1.0), the wall (the cut).
  EXPECT_FLOAT_EQ(shapes[0].top, 0.0f);
  // The square shows 40 m across and the floor is 100 m wide, so it covers it all. That is what
  // lets the ground beneath it be left out.
  EXPECT_TRUE(shapes[0].fills_square);
  EXPECT_FALSE(shapes[1].fills_square);
  const auto [floor_lo, floor_hi] = bounds(shapes[0]);
  EXPECT_NEAR(floor_lo.x, 1676.0f, 1e-2f) << "cut to the square";
  EXPECT_NEAR(floor_lo.y, 24.0f, 1e-2f);
  EXPECT_NEAR(floor_hi.x, 1896.0f, 1e-2f);
  EXPECT_NEAR(floor_hi.y, 244.0f, 1e-2f);

  EXPECT_FLOAT_EQ(shapes[1].top, 0.8f);
  const auto [table_lo, table_hi] = bounds(shapes[1]);
  // 4 m right is 1786 + 22 = 1808, and half of 2 m is 5.5 px, giving 1802.5 to 1813.5. The table
  // is level with the player, so y is 134 plus or minus 5.5.
  EXPECT_NEAR(table_lo.x, 1802.5f, 1e-2f) << "4 m right of the player, 2 m wide";
  EXPECT_NEAR(table_hi.x, 1813.5f, 1e-2f);
  EXPECT_NEAR(table_lo.y, 128.5f, 1e-2f);
  EXPECT_NEAR(table_hi.y, 139.5f, 1e-2f);
  EXPECT_GT(shapes[1].color.r, shapes[1].color.b) << "in its material's colour";
  // Full wood red is 0x80, or 128 / 255; the table's top is below the cut, so it must come out
  // under that.
  EXPECT_LT(shapes[1].color.r, 128.0f / 255.0f) << "lower things a little darker";

  EXPECT_NEAR(shapes[2].top, 1.0f, 1e-4f);
  const auto [bench_lo, bench_hi] = bounds(shapes[2]);
  // A capsule stands 2 m tall and 1 m thick before it is turned. Rotated 90 degrees about z it
  // covers 11 by 5.5 px, with its top at 0.5 + 0.5 = 1.
  EXPECT_NEAR(bench_hi.x - bench_lo.x, 11.0f, 0.1f) << "2 m long, lying along x";
  EXPECT_NEAR(bench_hi.y - bench_lo.y, 5.5f, 0.1f);
  EXPECT_NEAR((bench_lo.y + bench_hi.y) * 0.5f, 134.0f - 55.0f, 0.1f) << "10 m ahead";

  // The wall reaches from 0 to 3 m, so its top is reported as the cut instead of its real height,
  // which also sorts it last.
  EXPECT_FLOAT_EQ(shapes[3].top, v->ceiling) << "the wall is cut flat at the cut";
  const auto [wall_lo, wall_hi] = bounds(shapes[3]);
  EXPECT_NEAR((wall_lo.x + wall_hi.x) * 0.5f, 1786.0f - 55.0f, 1e-2f);
  EXPECT_FLOAT_EQ(shapes[3].color.r, 1.0f) << "as tall as the cut: its full colour";
}

}  // namespace
}  // namespace hollyfen
