/*
 * Checks that agents walk a mesh built from the scene's box colliders, round obstacles and up to
 * their stopping distance, also when they are retargeted, disabled or moved on the way. Most tests
 * use Room, whose walk() steps the world until the agent stands still and checks on every frame
 * that it keeps out of the wall. The mesh tests ask the Navigation service directly and use its
 * build count to tell a cached mesh from a new one.
 */
#include "platform/nav/nav_agent.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A 20 m square floor (top at y = 0) with a wall across the middle, x = 0, from z = -6 to 6.
constexpr const char* kRoom = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.1, 0] },
    "components": [ { "type": "BoxCollider", "size": [20, 0.2, 20], "walkable": true } ] },
  { "id": "wall", "name": "Wall", "transform": { "position": [0, 1, 0] },
    "components": [ { "type": "BoxCollider", "size": [1, 2, 12], "obstacle": true } ] },
  { "id": "walker", "name": "Walker", "transform": { "position": [-8, 0, 0] },
    "components": [ { "type": "NavAgent", "speed": 3, "acceleration": 8 } ] } ] })";

// The pointers are looked up once, for the scene loaded in the constructor. A test that loads
// again has to look its objects up anew, as the reload test does with the wall.
struct Room {
  World w;
  NavAgent* agent = nullptr;
  SceneObject* walker = nullptr;

  Room() {
    // GoogleTest's fatal ASSERT macros return from the function and do not compile in a
    // constructor, so a failed load is only recorded here.
    EXPECT_TRUE(w.load(kRoom)) << w.error_text();
    walker = w.by_id("walker");
    agent = w.component<NavAgent>("walker");
  }
  [[nodiscard]] glm::vec3 pos() const { return walker->transform().position(); }
  // Steps until the agent stands still (or `seconds` pass); false if it never stopped.
  bool walk(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      w.step();
      // The wall reaches 0.5 either side of x = 0, and 0.25 is added as clearance. The walker's
      // centre may thus not come within 0.75 of the middle while z is between -6 and 6.
      EXPECT_FALSE(std::fabs(pos().x) < 0.5f + 0.25f && std::fabs(pos().z) < 6.0f)
          << "inside the wall at " << pos().x << ", " << pos().z;
      // The agent starts from rest, so a zero velocity in the first six frames does not count as
      // having arrived.
      if (i > 5 && glm::length(agent->velocity()) == 0.0f) return true;
    }
    return false;
  }
};

TEST(NavAgent, WalksAroundAnObstacleToItsDestinationAndFacesTheWayItWalks) {
  Room r;
  ASSERT_TRUE(r.agent->set_destination({8.0f, 0.0f, 0.0f}));
  r.w.step();
  ASSERT_TRUE(r.agent->has_path());
  EXPECT_FALSE(r.agent->path_partial());
  EXPECT_GE(r.agent->path_corners().size(), 2u);  // round one end of the wall
  const float planned = r.agent->remaining_distance();
  // A way past the wall's end at z = 6 has two halves of at least √(8² + 6²) = 10 each, so about
  // 20 in all, well above the 18 asked for.
  EXPECT_GT(planned, 16.0f + 2.0f);  // longer than the straight line through the wall
  // Reaching speed 3 at acceleration 8 takes 3 / 8 = 0.375 s, so after half a second the agent
  // should be at full speed.
  r.w.step(30);
  const glm::vec3 f = r.walker->transform().forward();
  const glm::vec3 v = r.agent->velocity();
  EXPECT_NEAR(glm::length(v), 3.0f, 0.05f);
  // A dot product above 0.95 allows about 18 degrees between the way it faces and the way it
  // moves.
  EXPECT_GT(glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(v.x, v.z))),
            0.95f);
  ASSERT_TRUE(r.walk(15.0));
  EXPECT_NEAR(glm::length(r.pos() - glm::vec3(8.0f, 0.0f, 0.0f)), 0.0f, 0.1f);
  EXPECT_NEAR(r.agent->remaining_distance(), 0.0f, 0.01f);
}

TEST(NavAgent, StopsAtTheStoppingDistance) {
  Room r;
  r.agent->stoppingDistance = 2.0f;
  r.walker->transform().set_position({-8.0f, 0.0f, 8.0f});  // clear line past the wall's end
  r.agent->set_destination({8.0f, 0.0f, 8.0f});
  ASSERT_TRUE(r.walk(15.0));
  // The destination is at x = 8 and the stopping distance is 2, so the walk ends at x = 6.
  EXPECT_NEAR(r.pos().x, 6.0f, 0.05f);
  EXPECT_NEAR(r.agent->remaining_distance(), 2.0f, 0.05f);
}

TEST(NavAgent, RetargetingMidWalkTurnsItToTheNewDestination) {
  Room r;
  r.walker->transform().set_position({-8.0f, 0.0f, 8.0f});
  r.agent->set_destination({8.0f, 0.0f, 8.0f});
  r.w.run_for(1.0);
  const float x_then = r.pos().x;
  // With a steady gain to full speed it covers about 2.4 in the first second, from -8 to about
  // -5.6, so it is well under way when retargeted.
  EXPECT_GT(x_then, -6.0f);
  r.agent->set_destination({-8.0f, 0.0f, -8.0f});
  ASSERT_TRUE(r.walk(20.0));
  EXPECT_NEAR(glm::length(r.pos() - glm::vec3(-8.0f, 0.0f, -8.0f)), 0.0f, 0.1f);
}

TEST(NavAgent, DestinationOffTheMeshLeadsToTheNearestReachablePoint) {
  Room r;
  r.walker->transform().set_position({5.0f, 0.0f, 0.0f});
  r.agent->set_destination({30.0f, 0.0f, 0.0f});  // 20 m past the floor's edge
  r.w.step();
  ASSERT_TRUE(r.agent->has_path());
  EXPECT_TRUE(r.agent->path_partial());
  ASSERT_TRUE(r.walk(10.0));
  EXPECT_GT(r.pos().x, 9.0f);  // at the edge, kept off it by the agent radius
  EXPECT_LT(r.pos().x, 10.0f);
  EXPECT_NEAR(r.pos().z, 0.0f, 0.1f);
}

TEST(NavAgent, DisabledItStandsStillAndKeepsItsDestination) {
  Room r;
  r.walker->transform().set_position({-8.0f, 0.0f, 8.0f});
  r.agent->set_destination({8.0f, 0.0f, 8.0f});
  r.w.run_for(1.0);
  r.agent->set_enabled(false);
  const glm::vec3 held = r.pos();
  r.w.run_for(2.0);
  EXPECT_EQ(r.pos(), held);
  EXPECT_EQ(r.agent->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(r.agent->destination(), glm::vec3(8.0f, 0.0f, 8.0f));
  r.agent->set_enabled(true);
  // No destination is set again: the agent has to resume the one it kept while disabled.
  ASSERT_TRUE(r.walk(10.0));
  EXPECT_NEAR(r.pos().x, 8.0f, 0.1f);
}

TEST(NavAgent, ItFollowsWhenMovedByCode) {
  Room r;
  r.agent->set_destination({8.0f, 0.0f, -8.0f});
  r.w.run_for(0.5);
  r.walker->transform().set_position({8.0f, 0.0f, 8.0f});  // put elsewhere by a level script
  // The walk must go on from the new place, 16 straight along z from the goal, and not from where
  // the agent stood before.
  ASSERT_TRUE(r.walk(10.0));
  EXPECT_NEAR(glm::length(r.pos() - glm::vec3(8.0f, 0.0f, -8.0f)), 0.0f, 0.1f);
}

TEST(NavAgent, PlacedOffTheMeshItLogsItsNameAndStandsStill) {
  Room r;
  r.walker->transform().set_position({0.0f, 0.0f, 50.0f});
  r.agent->set_destination({8.0f, 0.0f, 8.0f});
  r.w.run_for(1.0);
  EXPECT_EQ(r.pos(), glm::vec3(0.0f, 0.0f, 50.0f));
  EXPECT_EQ(r.w.log().count("NavAgent on /Walker"), 1u);  // once, not every frame
  EXPECT_TRUE(r.w.log().contains("not on the walkable mesh"));
  // Put back on the floor, it walks.
  r.walker->transform().set_position({4.0f, 0.0f, 8.0f});
  ASSERT_TRUE(r.walk(5.0));
  EXPECT_NEAR(r.pos().x, 8.0f, 0.1f);
}

TEST(NavAgent, NonFiniteDestinationIsRefused) {
  Room r;
  r.agent->set_destination({1.0f, 0.0f, 1.0f});
  // Refusal means a false result, a log line and the earlier destination left as it was.
  EXPECT_FALSE(r.agent->set_destination({std::nanf(""), 0.0f, 0.0f}));
  EXPECT_EQ(r.agent->destination(), glm::vec3(1.0f, 0.0f, 1.0f));
  EXPECT_TRUE(r.w.log().contains("NavAgent on /Walker"));
}

TEST(NavMesh, ReloadingTheSameSceneUsesTheCachedMeshAndAChangedOneRebuilds) {
  Room r;
  Navigation& nav = r.w.runtime().service<Navigation>();
  ASSERT_NE(nav.mesh(), nullptr);
  EXPECT_EQ(nav.builds(), 1);
  ASSERT_TRUE(r.w.load(kRoom));
  EXPECT_NE(nav.mesh(), nullptr);
  EXPECT_EQ(nav.builds(), 1);
  // Disabling the collider changes what the mesh is made from, so the next mesh() call has to
  // build again even without a reload.
  r.w.by_id("wall")->get_component<BoxCollider>()->set_enabled(false);
  EXPECT_NE(nav.mesh(), nullptr);
  EXPECT_EQ(nav.builds(), 2);
  auto straight = nav.find_path({-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
  ASSERT_TRUE(straight);
  EXPECT_EQ(straight->corners.size(), 2u);  // the wall is gone: a straight line
}

// A run keeps the meshes it built in its cache folder; the next run takes them from there,
// and a damaged file is built again rather than trusted.
TEST(NavMesh, BuiltMeshesAreKeptOnDiskAndADamagedFileIsBuiltAgain) {
  // The process id in the folder name keeps test runs at the same time out of each other's cache.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("navcache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  RuntimeOptions o = World::quiet();
  o.cache_dir = dir;
  // Each call makes a new World on the same folder, as a new run would, and destroys it before
  // returning, so the files can be changed between calls.
  auto path_across = [&](int expected_builds) {
    World w(o);
    EXPECT_TRUE(w.load(kRoom)) << w.error_text();
    Navigation& nav = w.runtime().service<Navigation>();
    auto p = nav.find_path({-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
    EXPECT_EQ(nav.builds(), expected_builds);
    return p ? p->corners.size() : size_t{0};
  };
  const size_t built = path_across(1);
  EXPECT_GT(built, 2u);  // around the wall
  EXPECT_EQ(path_across(0), built);

  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  ASSERT_EQ(files.size(), 1u);
  // The files are damaged by one changed byte, by cutting them to a third and by emptying them.
  // The unary plus turns each lambda into a plain function pointer; without it the three types
  // differ and the list has no common element type.
  for (auto damage :
       {+[](std::string& b) { b[b.size() / 2] ^= 0x5a; },
        +[](std::string& b) { b.resize(b.size() / 3); }, +[](std::string& b) { b.clear(); }}) {
    std::string bytes;
    {
      // The inner scope closes the file before it is opened again for writing.
      std::ifstream in(files[0], std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes);
    // The unnamed stream is flushed and closed at the end of this statement, so the next World
    // reads the damaged bytes.
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(path_across(1), built);  // and it is written again, whole
    EXPECT_EQ(path_across(0), built);
  }
  std::filesystem::remove_all(dir);
}

TEST(NavMesh, NoWalkableColliderMeansNoMeshAndALogLine) {
  World w;
  auto& box = w.make("Box");
  // The box is only an obstacle, so there is no surface to build a mesh from and the agent must
  // stay where it is.
  box.add_component<BoxCollider>().obstacle = true;
  auto& walker = w.make("Walker");
  auto& agent = walker.add_component<NavAgent>();
  agent.set_destination({3.0f, 0.0f, 0.0f});
  w.step(3);
  EXPECT_EQ(walker.transform().position(), glm::vec3(0.0f));
  EXPECT_TRUE(w.log().contains("no walkable mesh"));
}

}  // namespace
}  // namespace hollyfen
