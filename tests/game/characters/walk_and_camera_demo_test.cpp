// The walking demo: the mother walks under the scripted stick with the follow camera behind
// her, and the son walks to the garden gate, where a waypoint sends him on to the bench.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/nav_mesh_test.h"
#include "game/characters/rpg_camera.h"
#include "platform/anim/animation_controller.h"
#include "platform/input/input_script.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

std::string read(const std::string& relative) {
  std::ifstream in(std::string(HOLLYFEN_SOURCE_DIR) + "/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WalkAndCameraDemo, TheMotherWalksWithTheCameraBehindAndTheSonFollowsHisWaypoints) {
  World w;
  w.set_assets(nlohmann::json::parse(read("content/assets.json")));
  ASSERT_TRUE(w.load(read("content/demos/walk_and_camera.json"))) << w.error_text();
  std::vector<LoadError> errors;
  auto script = InputScript::parse_text(read("content/demos/walk_and_camera.input.json"), errors);
  ASSERT_TRUE(script);
  ScriptedInput input(w.runtime(), std::move(*script));

  SceneObject& mother = *w.by_id("mother");
  SceneObject& camera = *w.by_id("mainCam");
  auto* follow = camera.get_component<RPGCamera>();
  w.step();
  EXPECT_FLOAT_EQ(follow->x, 20.0f);  // the level zone's camera angle

  w.run_for(3.0);
  EXPECT_EQ(mother.get_component<AnimationController>()->current_state(), "Walk");
  // The camera stays at its distance from the look-at point, whatever the heading.
  const glm::vec3 look =
      mother.transform().position() + glm::vec3(0.0f, follow->targetHeight, 0.0f);
  const glm::vec3 p = camera.transform().position();
  EXPECT_NEAR(glm::length(p - look), std::sqrt(5.0f * 5.0f + 0.75f * 0.75f), 0.05f);
  EXPECT_NEAR(mother.transform().euler_angles().y, follow->x, 0.01f);

  w.run_for(9.0);
  const glm::vec3 m = mother.transform().position();
  EXPECT_GT(glm::length(glm::vec2(m.x, m.z)), 8.0f);
  EXPECT_EQ(mother.get_component<AnimationController>()->current_state(), "Idle");
  SceneObject& son = *w.by_id("son");
  EXPECT_EQ(son.get_component<NavMeshTest>()->Destination.try_get(),
            &w.by_id("bench")->transform());
  EXPECT_NEAR(glm::distance(son.transform().position(), glm::vec3(-5.0f, 0.0f, 8.0f)), 0.2f, 0.15f);
  EXPECT_FALSE(son.get_component<AnimationController>()->get_bool("walk"));
  EXPECT_FALSE(w.log().contains("fault"));
}

}  // namespace
}  // namespace hollyfen
