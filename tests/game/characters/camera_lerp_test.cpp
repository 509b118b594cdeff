/*
 * Checks how the main camera passes between the follow component, a timed glide to a marker and an
 * instant parking on that marker. Glide loads the family scene, lets the follow camera settle and
 * records its pose; each test then switches components and steps the world frame by frame. The
 * recorded pose is what the come-back checks compare against, so it has to be taken before any
 * glide begins.
 */
#include "game/characters/camera_lerp.h"

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/camera_temp_pos.h"
#include "game/characters/family_scene.h"
#include "game/characters/rpg_camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/matchers.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::VecNear;
using testing::World;

// The main camera following the mother, and a marker to show the stove from.
struct Glide {
  // Owns the scene; the raw pointers below only borrow objects and components from it.
  World w;
  SceneObject* camera = nullptr;
  SceneObject* marker = nullptr;
  RPGCamera* follow = nullptr;
  CameraLerp* lerp = nullptr;
  glm::vec3 start{0.0f};
  glm::quat start_rot{1.0f, 0.0f, 0.0f, 0.0f};

  Glide() {
    FamilyScene s;
    s.extra.push_back({{"id", "stove"},
                       {"name", "StoveView"},
                       {"transform", {{"position", {10, 3, 10}}, {"rotation", {20, 90, 0}}}}});
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    camera = w.by_id("cam");
    marker = w.by_id("stove");
    follow = camera->get_component<RPGCamera>();
    lerp = camera->get_component<CameraLerp>();
    // The scene gives the camera no transform, so these frames let the follow camera place it
    // before its pose is recorded.
    w.step(3);
    start = camera->transform().position();
    start_rot = camera->transform().rotation();
  }
  // What a task does to glide to the marker.
  void glide(float seconds) {
    lerp->Pos = marker->transform();
    lerp->time = seconds;
    // Switching off first makes this a fresh enabling even if the component was already on. Pos
    // and time must be set before it.
    lerp->set_enabled(false);
    lerp->set_enabled(true);
  }
};

TEST(CameraLerp, EnablingGlidesToTheMarkerCoveringMostOfTheWayInTimeThenStops) {
  Glide g;
  g.glide(1.0f);
  EXPECT_FALSE(g.follow->enabled());
  EXPECT_TRUE(g.lerp->Move);
  EXPECT_EQ(g.lerp->temp, g.start);
  // Sixty frames fill the one-second glide. (29/30)^60 is about 0.13, so the camera ends roughly
  // 13% short of the marker and must stay there.
  g.w.step(60);
  // Each frame covers 1/30 of what is left: (1 - 1/30)^60 of the way remains.
  const float left = std::pow(1.0f - 1.0f / 30.0f, 60.0f);
  const glm::vec3 target(10.0f, 3.0f, 10.0f);
  EXPECT_THAT(g.camera->transform().position(), VecNear(target + (g.start - target) * left, 0.01f));
  EXPECT_FALSE(g.lerp->Move);
  const glm::vec3 held = g.camera->transform().position();
  g.w.step(30);
  EXPECT_EQ(g.camera->transform().position(), held);
}

TEST(CameraLerp, ComeBackGlidesToTheStoredPoseAndHandsTheCameraBack) {
  Glide g;
  g.glide(0.5f);
  g.w.run_for(1.0);
  // Pos still refers to the marker, so the come-back overwrites the marker's own transform and
  // glides towards that.
  g.lerp->CameraComeBack();
  // The marker itself now holds the pose the camera had when the glide began.
  EXPECT_EQ(g.marker->transform().position(), g.start);
  EXPECT_TRUE(g.lerp->Move);
  // Half a second is 30 frames: the follow camera must still be off after 29 and on after the
  // 30th.
  g.w.step(29);
  EXPECT_FALSE(g.follow->enabled());
  g.w.step(1);
  EXPECT_TRUE(g.follow->enabled());
  EXPECT_FALSE(g.lerp->enabled());
  EXPECT_FALSE(g.lerp->Move);
  g.w.step();
  // The follow camera takes over from where the glide ended.
  EXPECT_THAT(g.camera->transform().position(), VecNear(g.start, 0.01f));
}

TEST(CameraLerp, ComeBackTwiceInARowEndsWithTheFollowCameraAndTheMarkerAtTheStoredPose) {
  Glide g;
  g.glide(0.5f);
  g.w.run_for(1.0);
  g.lerp->CameraComeBack();
  // No frame runs between the two calls; the second must leave the stored pose on the marker
  // instead of swapping it away.
  g.lerp->CameraComeBack();
  g.w.run_for(1.0);
  EXPECT_EQ(g.marker->transform().position(), g.start);
  const glm::quat q = g.marker->transform().rotation();
  // q and -q are the same rotation, so the absolute dot product is compared with 1.
  EXPECT_NEAR(std::fabs(glm::dot(q, g.start_rot)), 1.0f, 1e-5f);
  EXPECT_TRUE(g.follow->enabled());
  EXPECT_FALSE(g.lerp->enabled());
}

TEST(CameraLerp, AGlideOfNoDurationJumpsToTheMarker) {
  Glide g;
  g.glide(0.0f);
  g.w.step(2);
  EXPECT_THAT(g.camera->transform().position(), VecNear(glm::vec3{10.0f, 3.0f, 10.0f}, 1e-4f));
  EXPECT_FALSE(g.w.log().contains("fault"));
}

TEST(CameraLerp, WithoutAMarkerTheGlideFaultIsLoggedOnce) {
  Glide g;
  // glide() would set Pos again, so the component is enabled directly. Thirty frames outlast the
  // 0.2 s glide, and a single log entry shows that the fault does not repeat every frame.
  g.lerp->Pos = nullptr;
  g.lerp->time = 0.2f;
  g.lerp->set_enabled(true);
  g.w.step(30);
  EXPECT_EQ(g.w.log().count("fault in CameraLerp.update at /MainCamera"), 1u);
}

TEST(CameraTempPos, ParksTheCameraOnTheMarkerAndGivesItBackOneFrameAfterComeBack) {
  Glide g;
  auto* temp = g.camera->get_component<CameraTempPos>();
  temp->Pos = g.marker->transform();
  g.glide(0.1f);  // a glide left on: the come-back switches it off too
  g.w.step(10);
  // Enabling parks the camera at once: the position is checked before any frame has run.
  temp->set_enabled(true);
  EXPECT_EQ(g.camera->transform().position(), glm::vec3(10.0f, 3.0f, 10.0f));
  g.w.step(10);
  EXPECT_EQ(g.camera->transform().position(), glm::vec3(10.0f, 3.0f, 10.0f));

  temp->CameraComeBack();
  EXPECT_FALSE(g.follow->enabled());
  g.w.step();
  EXPECT_TRUE(g.follow->enabled());
  EXPECT_FALSE(g.lerp->enabled());
  EXPECT_FALSE(temp->enabled());
  g.w.step();
  EXPECT_THAT(g.camera->transform().position(), VecNear(g.start, 1e-3f));
}

}  // namespace
}  // namespace hollyfen
