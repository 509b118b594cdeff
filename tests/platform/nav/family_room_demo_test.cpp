// The furnished-room demo: a family member crosses the room round the furniture.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The test gives the agent no destination: the walk comes from the demo scene itself, and the test
// only steps the world and watches.
TEST(NavDemo, FamilyMemberWalksAcrossTheFurnishedRoomToTheArmchair) {
  std::ifstream in(std::string(HOLLYFEN_SOURCE_DIR) + "/content/demos/family_room.json");
  std::stringstream s;
  s << in.rdbuf();
  World w;
  // The demo is drawn with the game's materials.
  w.set_assets(nlohmann::json::parse(
      std::ifstream(std::string(HOLLYFEN_SOURCE_DIR) + "/content/assets.json")));
  ASSERT_TRUE(w.load(s.str())) << w.error_text();
  SceneObject& mother = *w.by_id("mother");
  auto* agent = mother.get_component<NavAgent>();
  const char* furniture[] = {"sofa", "table", "shelf"};
  // This is 15 seconds at 60 frames each. The position is checked after every step, so a short cut
  // through a corner is caught too.
  for (int i = 0; i < 60 * 15; ++i) {
    w.step();
    const glm::vec3 p = mother.transform().position();
    for (const char* id : furniture) {
      const WorldBounds b = w.component<BoxCollider>(id)->world_bounds();
      // The walker is taken as a point seen from above, without her height or width, and touching
      // an edge does not count as inside.
      const bool inside = p.x > b.min.x && p.x < b.max.x && p.z > b.min.z && p.z < b.max.z;
      ASSERT_FALSE(inside) << "walked through " << id << " at " << p.x << ", " << p.z;
    }
  }
  const glm::vec3 p = mother.transform().position();
  // Seen from above, she must stop between 0.25 and 0.35 from the point x = 4, z = 2.
  EXPECT_NEAR(glm::length(glm::vec2(p.x - 4.0f, p.z - 2.0f)), 0.3f, 0.05f);  // stopping distance
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(w.log().contains("not on the walkable mesh"));
}

}  // namespace
}  // namespace hollyfen
