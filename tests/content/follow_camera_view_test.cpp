// In the house, the follow camera must show the player: for each authored level's first view,
// the playable character's head and waist lie inside the main camera's picture with nothing
// solid between (a camera in a ceiling or behind a wall shows rooms but not the person).
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "game/characters/rpg_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/app_run.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::gameplay_text;
using testing::real_content;

// Where `p` falls in the camera's picture: x and y from -1 to 1 across it (16:9), or nothing
// when it lies behind the camera.
std::optional<glm::vec2> in_picture(const Camera& cam, const glm::vec3& p) {
  const Transform& t = cam.transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (p - t.position());
  if (local.z <= cam.near) return std::nullopt;
  const float half = std::tan(glm::radians(cam.fieldOfView) / 2.0f);
  return glm::vec2(local.x / (local.z * half * 16.0f / 9.0f), local.y / (local.z * half));
}

class FollowCameraView : public ::testing::TestWithParam<int> {};

TEST_P(FollowCameraView, ShowsThePlayerInTheFirstView) {
  const int level = GetParam();
  testing::World w{real_content()};
  w.prefs().set_int("Level", level);
  ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
  w.run_for(2.0);

  SceneObject* cam_object = w.by_id("mainCam");
  SceneObject* player = w.by_id("mother");
  ASSERT_TRUE(cam_object && player);
  const Camera& cam = *cam_object->get_component<Camera>();
  Physics& physics = w.runtime().service<Physics>();
  const glm::vec3 eye = cam.transform().position();
  for (const float height : {0.9f, 1.55f}) {
    const glm::vec3 p = player->transform().position() + glm::vec3(0.0f, height, 0.0f);
    const auto at = in_picture(cam, p);
    ASSERT_TRUE(at.has_value()) << "level " << level << ": behind the camera at " << height << " m";
    EXPECT_LT(std::abs(at->x), 1.0f) << "level " << level << ", " << height << " m";
    EXPECT_LT(std::abs(at->y), 1.0f) << "level " << level << ", " << height << " m";
    const auto hit = physics.line_cast_ignoring(*player, eye, p);
    EXPECT_FALSE(hit.has_value()) << "level " << level << ": " << height << " m hidden by "
                                  << (hit ? hit->collider->object().name() : std::string());
  }
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, FollowCameraView,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 19, 20, 21, 24,
                                           25, 30, 33, 35, 37, 38));
INSTANTIATE_TEST_SUITE_P(MiniGameLevels, FollowCameraView, ::testing::Values(11, 13, 15, 22, 23));

struct HouseSpot {
  const char* name;
  glm::vec3 at;
};

// The shipped house a second into level 0, with the main camera's parts and the mother.
struct House {
  testing::World w{real_content()};
  SceneObject* mother = nullptr;
  RPGCamera* follow = nullptr;
  const Camera* cam = nullptr;
  Physics* physics = nullptr;

  // False when the scene does not load or lacks one of the parts.
  bool load() {
    w.prefs().set_int("Level", 0);
    if (!w.load(gameplay_text())) return false;
    w.run_for(1.0);
    SceneObject* cam_object = w.by_id("mainCam");
    mother = w.by_id("mother");
    if (!cam_object || !mother) return false;
    follow = cam_object->get_component<RPGCamera>();
    cam = cam_object->get_component<Camera>();
    physics = &w.runtime().service<Physics>();
    return follow && cam;
  }
};

// Wherever the mother stands in the house (rooms, doorways, stairs, landing) and whichever way
// the player has turned the camera, she is in the picture with no wall between: the camera
// pulls in and tilts rather than showing the room beyond a wall.
TEST(FollowCameraView, EveryRoomAndDoorwayOfTheHouseShowsTheMotherFromEveryHeading) {
  House h;
  ASSERT_TRUE(h.load()) << h.w.error_text();
  testing::World& w = h.w;
  SceneObject* mother = h.mother;
  RPGCamera* follow = h.follow;
  const Camera& cam = *h.cam;
  Physics& physics = *h.physics;
  constexpr float g = 0.2f, u = 5.2f;  // the floors' tops
  const HouseSpot spots[] = {
      {"hall", {0.9f, g, 1.6f}},
      {"front doorway", {0.0f, g, 0.5f}},
      {"bathroom doorway", {2.0f, g, 2.4f}},
      {"bathroom", {4.6f, g, 2.6f}},
      {"kitchen", {4.0f, g, 8.6f}},
      {"living room", {-5.0f, g, 2.8f}},
      {"dining room", {-4.0f, g, 10.4f}},
      {"foot of the stairs", {-1.2f, g, 1.9f}},
      {"top of the stairs", {-1.2f, u, 10.0f}},
      {"landing", {0.7f, u, 6.0f}},
      {"son's room", {4.4f, u, 4.6f}},
      {"son's doorway", {2.0f, u, 3.0f}},
      {"daughter's room", {4.4f, u, 9.4f}},
      {"parents' room", {-5.0f, u, 7.6f}},
  };
  for (const HouseSpot& spot : spots) {
    for (const float pitch : {35.0f, 60.0f}) {
      for (int heading = 0; heading < 360; heading += 45) {
        SCOPED_TRACE(std::string(spot.name) + ", pitch " + std::to_string(static_cast<int>(pitch)) +
                     ", heading " + std::to_string(heading));
        mother->transform().set_position(spot.at);
        follow->x = static_cast<float>(heading);
        follow->y = pitch;
        w.step(15);  // a quarter of a second: a rise over her has eased in
        const glm::vec3 eye = cam.transform().position();
        EXPECT_GT(glm::length(eye - (mother->transform().position() + glm::vec3(0, 1.2f, 0))), 0.8f)
            << "right at her back";
        for (const float height : {0.9f, 1.5f}) {
          const glm::vec3 p = mother->transform().position() + glm::vec3(0.0f, height, 0.0f);
          const auto at = in_picture(cam, p);
          ASSERT_TRUE(at.has_value()) << height << " m behind the camera";
          EXPECT_LT(std::abs(at->y), 1.0f) << height << " m out of the picture";
          const auto hit = physics.line_cast_ignoring(*mother, eye, p);
          EXPECT_FALSE(hit && hit->collider->object().compare_tag("Wall"))
              << height << " m hidden by " << (hit ? hit->collider->object().name() : std::string())
              << " seen from " << eye.x << ", " << eye.y << ", " << eye.z;
        }
      }
    }
  }
}

// Walking through a door (the hall into the living room, taking Dad his paper), the wall over
// the door stands right behind her: the camera looks through the opening from well back rather
// than pulling in onto her back, and she stays in the picture with nothing between.
TEST(FollowCameraView, JustThroughTheLivingRoomDoorTheCameraStaysWellBack) {
  House h;  // the house as in every level (6 opens on a cut scene)
  ASSERT_TRUE(h.load()) << h.w.error_text();
  testing::World& w = h.w;
  SceneObject* mother = h.mother;
  RPGCamera* follow = h.follow;
  const Camera& cam = *h.cam;
  Physics& physics = *h.physics;
  // The door is in the wall at x = -2, between z = 0.7 and 2.5; she walks west through it.
  for (const float x : {-2.4f, -2.8f, -3.2f}) {
    for (const float pitch : {35.0f, 50.0f}) {
      SCOPED_TRACE("x " + std::to_string(x) + ", pitch " + std::to_string(pitch));
      mother->transform().set_position({x, 0.2f, 1.6f});
      follow->x = 270.0f;
      follow->y = pitch;
      w.step(30);
      const glm::vec3 eye = cam.transform().position();
      const glm::vec3 chest = mother->transform().position() + glm::vec3(0, 1.2f, 0);
      EXPECT_GT(glm::length(eye - chest), 1.5f)
          << "camera at " << eye.x << ", " << eye.y << ", " << eye.z;
      for (const float height : {0.9f, 1.5f}) {
        const glm::vec3 p = mother->transform().position() + glm::vec3(0.0f, height, 0.0f);
        const auto at = in_picture(cam, p);
        ASSERT_TRUE(at.has_value()) << height << " m behind the camera";
        EXPECT_LT(std::abs(at->x), 1.0f) << height << " m";
        EXPECT_LT(std::abs(at->y), 1.0f) << height << " m";
        const auto hit = physics.line_cast_ignoring(*mother, eye, p);
        EXPECT_FALSE(hit && hit->collider->object().compare_tag("Wall"))
            << height << " m hidden by " << hit->collider->object().name();
      }
    }
  }
}

}  // namespace
}  // namespace hollyfen
