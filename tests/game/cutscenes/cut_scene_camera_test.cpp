// A cut-scene camera: it waits for its shot, then takes the view from an earlier camera of the
// scene, travels its path in its time and faces its subject; lint asks for a cut-scene Camera.
#include "game/cutscenes/cut_scene_camera.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

constexpr const char* kShots = R"({ "objects": [
  { "id": "shots", "active": false, "components": [] },
  { "id": "wide", "parent": "@shots", "transform": { "position": [0, 5, 0] },
    "components": [ { "type": "Camera", "kind": "cutscene" },
                    { "type": "CutSceneCamera", "LookAt": "@subject" } ] },
  { "id": "close", "parent": "@shots", "transform": { "position": [0, 2, 0] },
    "components": [ { "type": "Camera", "kind": "cutscene" },
                    { "type": "CutSceneCamera", "Delay": 2, "Seconds": 2, "Path": ["@p1", "@p2"],
                      "LookAt": "@subject" } ] },
  { "id": "p1", "transform": { "position": [4, 2, 0] }, "components": [] },
  { "id": "p2", "transform": { "position": [4, 2, 4] }, "components": [] },
  { "id": "subject", "transform": { "position": [0, 0, 10] }, "components": [] } ] })";

TEST(CutSceneCamera, LaterShotTakesTheViewAndTravelsItsPathInItsTime) {
  World w;
  ASSERT_TRUE(w.load(kShots)) << w.error_text();
  w.by_id("shots")->set_active(true);
  w.step();
  RenderWorld& view = w.runtime().service<RenderWorld>();
  ASSERT_NE(view.active_camera(), nullptr);
  EXPECT_EQ(&view.active_camera()->object(), w.by_id("wide"));
  w.run_for(1.9);
  EXPECT_EQ(&view.active_camera()->object(), w.by_id("wide"));
  EXPECT_EQ(w.by_id("close")->transform().position(), glm::vec3(0, 2, 0));
  w.run_for(0.2);
  EXPECT_EQ(&view.active_camera()->object(), w.by_id("close"));
  w.run_for(0.9);  // halfway through its time: at the first point
  EXPECT_NEAR(glm::length(w.by_id("close")->transform().position() - glm::vec3(4, 2, 0)), 0.0f,
              0.15f);
  w.run_for(1.5);  // past its time: at the last point, and it stays
  EXPECT_EQ(w.by_id("close")->transform().position(), glm::vec3(4, 2, 4));
  const Transform& cam = w.by_id("close")->transform();
  const glm::vec3 facing = cam.rotation() * glm::vec3(0, 0, 1);
  EXPECT_GT(glm::dot(facing, glm::normalize(glm::vec3(0, 0, 10) - cam.position())), 0.999f);

  // Switched on again, the shot starts over from where the camera now stands.
  w.by_id("shots")->set_active(false);
  w.by_id("shots")->set_active(true);
  w.step();
  EXPECT_EQ(&view.active_camera()->object(), w.by_id("wide"));
}

TEST(CutSceneCamera, LintAsksForACutSceneCamera) {
  World w;
  const auto problems = w.lint(R"({ "objects": [
    { "id": "a", "components": [ { "type": "CutSceneCamera" } ] },
    { "id": "b", "components": [ { "type": "Camera" }, { "type": "CutSceneCamera" } ] },
    { "id": "c", "components": [ { "type": "Camera", "kind": "cutscene" }, { "type": "CutSceneCamera" } ] } ] })");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].message.find("needs a Camera"), std::string::npos);
  EXPECT_NE(problems[1].message.find("kind cutscene"), std::string::npos);
}

}  // namespace
}  // namespace hollyfen
