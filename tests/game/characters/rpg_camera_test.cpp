#include "game/characters/rpg_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/core/game_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/matchers.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::VecNear;
using testing::World;

constexpr float kTol = 1e-3f;

struct Follow {
  World w;
  RPGCamera* cam = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* mom = nullptr;
  Input* in = nullptr;

  explicit Follow(FamilyScene s = {}) {
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    camera = w.by_id("cam");
    cam = camera->get_component<RPGCamera>();
    mom = w.by_id("mom");
    in = &w.runtime().service<Input>();
    w.step();
  }

  // The house's settings: look-at point 3 m up, 4.6 m away, kept in sight.
  void as_in_the_house() const {
    cam->targetHeight = 3.0f;
    cam->distance = 4.6f;
    cam->keepInSight = true;
  }
};

struct ClampCase {
  float angle;
  float expected;
};

TEST(RPGCamera, ClampAngleWrapsOnceThenClamps) {
  const ClampCase cases[] = {
      {30.0f, 30.0f},  {80.0f, 70.0f},    {-20.0f, -10.0f}, {-365.0f, -5.0f},
      {400.0f, 40.0f}, {-400.0f, -10.0f}, {720.0f, 70.0f},  {-10.0f, -10.0f},
  };
  for (const ClampCase& c : cases) {
    EXPECT_FLOAT_EQ(RPGCamera::ClampAngle(c.angle, -10.0f, 70.0f), c.expected) << c.angle;
  }
}

TEST(RPGCamera, ThePitchStaysWithinItsLimitsHoweverFarTheLookPadIsDragged) {
  Follow f;
  f.in->set_axis("Mouse Y", 1.0f);  // positive lowers the pitch: 120 x 0.02 = 2.4 degrees
  f.w.step();
  EXPECT_NEAR(f.cam->y, -2.4f, kTol);
  for (int i = 0; i < 50; ++i) {
    f.in->set_axis("Mouse Y", 5.0f);
    f.w.step();
  }
  EXPECT_FLOAT_EQ(f.cam->y, -10.0f);
  for (int i = 0; i < 50; ++i) {
    f.in->set_axis("Mouse Y", -5.0f);
    f.w.step();
  }
  EXPECT_FLOAT_EQ(f.cam->y, 70.0f);
  EXPECT_NEAR(f.camera->transform().euler_angles().x, 70.0f, kTol);
}

TEST(RPGCamera, WithXSpeedZeroTheHeadingStaysButThePitchStillMoves) {
  Follow f;
  f.cam->xSpeed = 0.0f;
  const float heading = f.cam->x;
  f.in->set_axis("Mouse X", 3.0f);
  f.in->set_axis("Mouse Y", -1.0f);
  f.w.step();
  EXPECT_FLOAT_EQ(f.cam->x, heading);
  EXPECT_NEAR(f.cam->y, 2.4f, kTol);
  f.cam->xSpeed = 120.0f;  // what the doors give back
  f.in->set_axis("Mouse X", 1.0f);
  f.w.step();
  EXPECT_NEAR(f.cam->x, heading + 2.4f, kTol);
}

TEST(RPGCamera, StandsBehindAndBesideTheLookAtPointAlongItsHeading) {
  Follow f;
  f.mom->transform().set_position({2.0f, 0.0f, 1.0f});
  f.cam->x = 0.0f;
  f.w.step();
  // 4 m back along the view and 0.6 m to its right of the point 1.2 m above the target.
  EXPECT_THAT(f.camera->transform().position(), VecNear(glm::vec3{2.6f, 1.2f, -3.0f}, kTol));
  EXPECT_THAT(f.camera->transform().forward(), VecNear(glm::vec3{0.0f, 0.0f, 1.0f}, kTol));

  f.cam->x = 90.0f;
  f.cam->y = 30.0f;
  f.w.step();
  const glm::quat r = quat_from_euler({30.0f, 90.0f, 0.0f});
  const glm::vec3 look = glm::vec3(2.0f, 1.2f, 1.0f);
  EXPECT_THAT(f.camera->transform().position(),
              VecNear(look - r * glm::vec3(-0.15f, 0.0f, 1.0f) * 4.0f, kTol));
  EXPECT_THAT(f.camera->transform().forward(), VecNear(r * glm::vec3(0.0f, 0.0f, 1.0f), kTol));
}

TEST(RPGCamera, TheCharacterFacesTheHeadingOnlyWhileTheStickIsInUse) {
  Follow f;
  f.mom->transform().set_euler_angles({0.0f, 10.0f, 0.0f});
  f.cam->x = 135.0f;
  f.w.step();
  EXPECT_NEAR(f.mom->transform().euler_angles().y, 10.0f, kTol);  // orbiting round it
  f.in->set_axis("Horizontal", -0.3f);
  f.w.step();
  EXPECT_NEAR(f.mom->transform().euler_angles().y, 135.0f, kTol);
}

// A box across the line from the look-at point to the camera, 2 m behind the character.
nlohmann::json blocker(const char* tag) {
  return {
      {"id", "blocker"},
      {"name", "Blocker"},
      {"tag", tag},
      {"transform", {{"position", {0, 1.5, -2.0}}}},
      {"components", nlohmann::json::array({{{"type", "BoxCollider"}, {"size", {6, 3, 0.2}}}})}};
}

TEST(RPGCamera, AWallTaggedWallPullsTheCameraInFrontOfItAndAnythingElseDoesNot) {
  for (const char* tag : {"Wall", "Untagged"}) {
    SCOPED_TRACE(tag);
    FamilyScene s;
    s.extra.push_back(blocker(tag));
    Follow f(s);
    f.cam->x = 0.0f;
    f.w.step();
    const glm::vec3 p = f.camera->transform().position();
    if (std::string(tag) == "Wall") {
      // The wall's face towards the character is at z = -1.9; the line starts 0.15 m to the
      // right of the target and reaches the camera's place 0.6 m to its right.
      EXPECT_THAT(p, VecNear(glm::vec3{0.15f + 0.45f * 1.9f / 4.0f, 1.2f, -1.9f + 0.1f}, 0.01f));
    } else {
      EXPECT_THAT(p, VecNear(glm::vec3{0.6f, 1.2f, -4.0f}, kTol));
    }
  }
}

TEST(RPGCamera, AnObstacleInFrontOfAWallDoesNotLetTheCameraThroughTheWall) {
  // A cupboard (untagged) 1 m behind her and the wall 2 m behind: the camera stops at the wall.
  FamilyScene s;
  nlohmann::json cupboard = blocker("Untagged");
  cupboard["id"] = "cupboard";
  cupboard["transform"]["position"] = {0, 1.5, -1.0};
  cupboard["components"][0]["size"] = {0.6, 3, 0.2};
  s.extra.push_back(cupboard);
  s.extra.push_back(blocker("Wall"));
  Follow f(s);
  f.cam->x = 0.0f;
  f.w.step();
  EXPECT_NEAR(f.camera->transform().position().z, -1.8f, 0.02f);
}

// A box-shaped room of Wall-tagged sides and ceiling round `centre`: inner size w x d, h high.
void add_room(FamilyScene& s, glm::vec3 centre, float w, float d, float h) {
  constexpr float t = 0.2f;
  struct Side {
    const char* id;
    glm::vec3 at;
    glm::vec3 size;
  };
  const Side sides[] = {
      {"west", {-w / 2 - t / 2, h / 2, 0}, {t, h, d + 2 * t}},
      {"east", {w / 2 + t / 2, h / 2, 0}, {t, h, d + 2 * t}},
      {"south", {0, h / 2, -d / 2 - t / 2}, {w, h, t}},
      {"north", {0, h / 2, d / 2 + t / 2}, {w, h, t}},
      {"ceiling", {0, h + t / 2, 0}, {w + 2 * t, t, d + 2 * t}},
  };
  for (const Side& side : sides) {
    const glm::vec3 p = centre + side.at;
    s.extra.push_back({{"id", side.id},
                       {"name", side.id},
                       {"tag", "Wall"},
                       {"transform", {{"position", {p.x, p.y, p.z}}}},
                       {"components", nlohmann::json::array(
                                          {{{"type", "BoxCollider"},
                                            {"size", {side.size.x, side.size.y, side.size.z}}}})}});
  }
}

struct RoomSpot {
  const char* name;
  glm::vec3 offset;  // from the room's centre
};

// In a small room, with the mother's settings (look-at point 3 m up, 4.6 m away) and the house's
// pitches, every heading shows her: nothing solid between the camera and her head or chest,
// both inside the picture, the camera inside the room and not right at her back (by a wall it
// rises over her).
TEST(RPGCamera, InASmallRoomEveryHeadingKeepsTheCharacterInSight) {
  const glm::vec3 centre{10.0f, 0.0f, 10.0f};
  constexpr float kW = 3.0f, kD = 3.4f, kH = 2.8f;
  FamilyScene s;
  add_room(s, centre, kW, kD, kH);
  Follow f(s);
  f.as_in_the_house();
  const Camera* view = f.camera->get_component<Camera>();
  const float half_fov = glm::radians(view ? view->fieldOfView : 60.0f) / 2.0f;
  Physics& physics = f.w.runtime().service<Physics>();
  const RoomSpot spots[] = {{"middle", {0, 0, 0}},
                            {"south-west corner", {-1.0f, 0, -1.2f}},
                            {"by the east wall", {1.1f, 0, 0.3f}}};
  for (const RoomSpot& spot : spots) {
    f.mom->transform().set_position(centre + spot.offset);
    for (const float pitch : {35.0f, 70.0f}) {
      for (int heading = 0; heading < 360; heading += 30) {
        SCOPED_TRACE(std::string(spot.name) + ", pitch " + std::to_string(pitch) + ", heading " +
                     std::to_string(heading));
        f.cam->x = static_cast<float>(heading);
        f.cam->y = pitch;
        f.w.step(15);  // a quarter of a second: a rise over her has eased in
        const glm::vec3 eye = f.camera->transform().position();
        const glm::vec3 lo = centre - glm::vec3(kW / 2, 0, kD / 2);
        const glm::vec3 hi = centre + glm::vec3(kW / 2, kH, kD / 2);
        EXPECT_TRUE(glm::all(glm::greaterThan(eye, lo)) && glm::all(glm::lessThan(eye, hi)))
            << "camera outside the room at " << eye.x << ", " << eye.y << ", " << eye.z;
        // Far enough from her to show more than her back (a wall close behind leaves a short
        // arm: the camera rises only part of the way, so that the room ahead stays in view).
        EXPECT_GT(glm::length(eye - (f.mom->transform().position() + glm::vec3(0, 1.2f, 0))),
                  0.75f);
        const glm::quat inverse = glm::inverse(f.camera->transform().rotation());
        for (const float height : {0.9f, 1.5f}) {
          const glm::vec3 body = f.mom->transform().position() + glm::vec3(0, height, 0);
          const auto hit = physics.line_cast_ignoring(*f.mom, eye, body);
          EXPECT_FALSE(hit.has_value()) << height << " m hidden by "
                                        << (hit ? hit->collider->object().name() : std::string());
          const glm::vec3 local = inverse * (body - eye);
          ASSERT_GT(local.z, 0.0f) << height << " m behind the camera";
          EXPECT_LT(std::abs(local.y / local.z), std::tan(half_fov))
              << height << " m out of the picture";
        }
      }
    }
  }
}

// Her back to a wall, the camera rises over her, but no steeper than the player may tilt it:
// straight down it would show a floor and the tops of walls, and no way ahead.
TEST(RPGCamera, RisenOverHerByAWallItStaysWithinThePlayersHighestPitch) {
  const glm::vec3 centre{10.0f, 0.0f, 10.0f};
  for (const float limit : {50.0f, 70.0f, 85.0f}) {
    SCOPED_TRACE(limit);
    FamilyScene s;
    add_room(s, centre, 6.0f, 6.0f, 4.8f);
    Follow f(s);
    // The look-at point at the pivot: the arm's slope above it is the placing pitch.
    f.cam->targetHeight = 1.2f;
    f.cam->targetSide = 0.0f;
    f.cam->distance = 4.6f;
    f.cam->keepInSight = true;
    f.cam->yMaxLimit = limit;
    f.cam->x = 0.0f;  // looking north: the arm runs south, into the wall 0.4 m behind her
    f.cam->y = 35.0f;
    f.mom->transform().set_position(centre + glm::vec3(0.0f, 0.0f, -2.6f));
    f.w.step(30);
    const glm::vec3 arm = f.camera->transform().position() -
                          (f.mom->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
    const float slope = glm::degrees(std::atan2(arm.y, glm::length(glm::vec2(arm.x, arm.z))));
    EXPECT_GT(slope, 42.0f) << "it rose over her";
    EXPECT_LT(slope, limit + 5.0f);  // the gap kept off the wall tips the arm a little
  }
}

// A wall close behind her (or two, in a corner): the camera does not look down onto her head
// from overhead. The upper edge of the picture still reaches the floor well ahead of her (or
// the far wall), she stays in the picture, and the view keeps the player's heading.
TEST(RPGCamera, WithAWallCloseBehindHerThePictureStillShowsTheWayAhead) {
  const glm::vec3 centre{10.0f, 0.0f, 10.0f};
  struct Case {
    const char* name;
    glm::vec3 offset;  // from the middle of a 6 x 6 m room
    float heading;
  };
  const Case cases[] = {
      {"back to the south wall", {0.0f, 0.0f, -2.6f}, 0.0f},
      {"back to the west wall", {-2.6f, 0.0f, 0.0f}, 90.0f},
      {"in the south-west corner", {-2.6f, 0.0f, -2.6f}, 0.0f},
      {"in the south-west corner, facing east", {-2.6f, 0.0f, -2.6f}, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FamilyScene s;
    add_room(s, centre, 6.0f, 6.0f, 4.8f);
    Follow f(s);
    f.as_in_the_house();  // pitched at 35 degrees, as in the house
    f.cam->x = c.heading;
    f.cam->y = 35.0f;
    f.mom->transform().set_position(centre + c.offset);
    f.w.step(30);
    const Camera* view = f.camera->get_component<Camera>();
    const float half_fov = glm::radians(view ? view->fieldOfView : 60.0f) / 2.0f;
    const glm::vec3 eye = f.camera->transform().position();
    const glm::quat rotation = f.camera->transform().rotation();
    const glm::vec3 her = f.mom->transform().position();
    const glm::vec3 heading = quat_from_euler({0.0f, c.heading, 0.0f}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.camera->transform().euler_angles().y, c.heading, 0.01f);
    const glm::vec3 top =
        glm::normalize(rotation * glm::vec3(0.0f, std::sin(half_fov), std::cos(half_fov)));
    if (top.y < 0.0f) {
      const glm::vec3 floor = eye + top * (-eye.y / top.y);
      EXPECT_GT(glm::dot(floor - her, heading), 3.5f) << "the picture ends at the floor round her";
    }
    const glm::quat inverse = glm::inverse(rotation);
    for (const float height : {0.9f, 1.5f}) {
      const glm::vec3 local = inverse * (her + glm::vec3(0, height, 0) - eye);
      ASSERT_GT(local.z, 0.0f) << height << " m behind the camera";
      EXPECT_LT(std::abs(local.y / local.z), std::tan(half_fov)) << height << " m out of picture";
    }
  }
}

// A long narrow room: looking across it the arm is squeezed. The heading stays the player's,
// whether she is left alone, steered or looked round: a camera that turned by itself once she
// stopped would leave the stick's directions unknown.
TEST(RPGCamera, SqueezedInANarrowRoomItKeepsThePlayersHeading) {
  const glm::vec3 centre{10.0f, 0.0f, 10.0f};
  struct Case {
    const char* name;
    bool keep_in_sight;
    const char* axis;  // held the whole time, or nothing
  };
  const Case cases[] = {
      {"left alone", true, nullptr},
      {"steering", true, "Vertical"},
      {"not kept in sight", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FamilyScene s;
    add_room(s, centre, 2.4f, 12.0f, 4.8f);  // long from south to north
    Follow f(s);
    f.cam->targetHeight = 3.0f;
    f.cam->distance = 4.6f;
    f.cam->keepInSight = c.keep_in_sight;
    f.mom->transform().set_position(centre);
    f.cam->x = 90.0f;  // looking east, across the room
    f.cam->y = 35.0f;
    f.in->set_axis("Vertical", 0.01f);  // she has been steered
    f.w.step();
    f.in->set_axis("Vertical", 0.0f);
    for (int frame = 0; frame < 240; ++frame) {
      if (c.axis) f.in->set_axis(c.axis, 0.2f);
      f.w.step();
    }
    EXPECT_NEAR(std::fmod(f.cam->x + 360.0f, 360.0f), 90.0f, 1e-3f);
  }
}

nlohmann::json wall_box(const char* id, glm::vec3 at, glm::vec3 size) {
  return {{"id", id},
          {"name", id},
          {"tag", "Wall"},
          {"transform", {{"position", {at.x, at.y, at.z}}}},
          {"components",
           nlohmann::json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}})}};
}

// The share of the picture (16:9, a grid of sight lines) whose first solid is `wall`.
float share_of_view(Physics& physics, const SceneObject& camera, float fov, const char* wall) {
  constexpr int kCols = 32, kRows = 18;
  const float up = std::tan(glm::radians(fov) / 2.0f);
  const float side = up * 16.0f / 9.0f;
  const Transform& t = camera.transform();
  int on_wall = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const float u = ((c + 0.5f) / kCols * 2.0f - 1.0f) * side;
      const float v = ((r + 0.5f) / kRows * 2.0f - 1.0f) * up;
      const glm::vec3 way = t.rotation() * glm::normalize(glm::vec3(u, v, 1.0f));
      const auto hit = physics.line_cast(t.position(), t.position() + way * 30.0f);
      if (hit && hit->collider->object().name() == wall) ++on_wall;
    }
  }
  return static_cast<float>(on_wall) / (kCols * kRows);
}

struct Squeeze {
  const char* name;
  glm::vec3 at;  // from the hall's centre
  float heading;
  const char* near_wall;
};

// Walking up a hall close to one of its walls, the camera does not stand at that wall's face
// behind her (the wall would fill half the picture): it keeps off it, still well back from her,
// she stays in sight, and the wall takes no more of the picture than it does seen from the
// middle of the hall.
TEST(RPGCamera, AlongAHallsWallTheCameraKeepsOffItAndTheWallTakesNoMoreOfThePicture) {
  const glm::vec3 centre{10.0f, 0.0f, 10.0f};
  constexpr float kHalfWidth = 1.1f;
  const Squeeze cases[] = {
      {"the middle of the hall", {0.0f, 0, 0.0f}, 0.0f, nullptr},
      {"the east wall at her right", {0.6f, 0, -2.0f}, 0.0f, "east"},
      {"the west wall at her left", {-0.6f, 0, -2.0f}, 0.0f, "west"},
      {"the west wall at her right, walking south", {-0.6f, 0, 2.0f}, 180.0f, "west"},
  };
  float from_the_middle = 1.0f;  // the larger share of one wall, seen from the middle
  for (const Squeeze& c : cases) {
    SCOPED_TRACE(c.name);
    FamilyScene s;
    add_room(s, centre, 2.0f * kHalfWidth, 12.0f, 2.8f);
    Follow f(s);
    f.as_in_the_house();
    f.cam->x = c.heading;
    f.cam->y = 35.0f;
    f.mom->transform().set_position(centre + c.at);
    f.w.step(15);
    const glm::vec3 eye = f.camera->transform().position();
    EXPECT_GT(kHalfWidth - std::abs(eye.x - centre.x), 0.45f)
        << "camera at " << eye.x << ", " << eye.y << ", " << eye.z;
    // The ceiling stops the camera a little under 2 m from her chest.
    const glm::vec3 chest = f.mom->transform().position() + glm::vec3(0, 1.2f, 0);
    EXPECT_GT(glm::length(eye - chest), 1.8f) << "pulled in to her back";
    Physics& physics = f.w.runtime().service<Physics>();
    for (const float height : {0.9f, 1.5f}) {
      const glm::vec3 body = f.mom->transform().position() + glm::vec3(0, height, 0);
      EXPECT_FALSE(physics.line_cast_ignoring(*f.mom, eye, body).has_value()) << height;
    }
    const Camera* view = f.camera->get_component<Camera>();
    const float fov = view ? view->fieldOfView : 60.0f;
    if (!c.near_wall) {
      from_the_middle = std::max(share_of_view(physics, *f.camera, fov, "east"),
                                 share_of_view(physics, *f.camera, fov, "west"));
      continue;
    }
    EXPECT_LT(share_of_view(physics, *f.camera, fov, c.near_wall), from_the_middle + 0.03f);
  }
}

// Just through a doorway, the arm back through the opening runs into the wall over the lintel.
// The camera does not collapse onto her back: it finds a pitch that looks through the opening
// from well back, and she is in sight; also in the house's tall rooms, where the player's pitch
// goes no lower than 35 degrees.
TEST(RPGCamera, JustThroughADoorwayTheCameraLooksThroughTheOpeningFromWellBack) {
  const glm::vec3 centre{10.0f, 0.0f, 10.0f};
  struct Case {
    const char* name;
    float room_height;
    float lowest;  // yMinLimit
    float pitch;
  };
  const Case cases[] = {
      {"low room, pitch 20", 2.8f, -10.0f, 20.0f}, {"low room, pitch 35", 2.8f, -10.0f, 35.0f},
      {"low room, pitch 60", 2.8f, -10.0f, 60.0f}, {"house, pitch 35", 4.8f, 35.0f, 35.0f},
      {"house, pitch 50", 4.8f, 35.0f, 50.0f},
  };
  for (const Case& c : cases) {
    for (const float past : {0.4f, 0.8f}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(past) + " m past");
      const float h = c.room_height;
      FamilyScene s;
      add_room(s, centre, 6.0f, 10.0f, h);
      // A partition across the room at its middle, with a door 1 m wide and 2.1 m high.
      s.extra.push_back(
          wall_box("partWest", centre + glm::vec3(-1.75f, h / 2, 0), {2.5f, h, 0.2f}));
      s.extra.push_back(wall_box("partEast", centre + glm::vec3(1.75f, h / 2, 0), {2.5f, h, 0.2f}));
      s.extra.push_back(
          wall_box("lintel", centre + glm::vec3(0, (2.1f + h) / 2, 0), {1.0f, h - 2.1f, 0.2f}));
      Follow f(s);
      f.as_in_the_house();
      f.cam->yMinLimit = c.lowest;
      f.cam->x = 0.0f;  // walking north, away from the door
      f.cam->y = c.pitch;
      f.mom->transform().set_position(centre + glm::vec3(0, 0, 0.1f + past));
      f.w.step(30);
      const glm::vec3 eye = f.camera->transform().position();
      const glm::vec3 chest = f.mom->transform().position() + glm::vec3(0, 1.2f, 0);
      EXPECT_GT(glm::length(eye - chest), 1.5f)
          << "camera at " << eye.x << ", " << eye.y << ", " << eye.z;
      Physics& physics = f.w.runtime().service<Physics>();
      const glm::quat inverse = glm::inverse(f.camera->transform().rotation());
      for (const float height : {0.9f, 1.5f}) {
        const glm::vec3 body = f.mom->transform().position() + glm::vec3(0, height, 0);
        const auto hit = physics.line_cast_ignoring(*f.mom, eye, body);
        EXPECT_FALSE(hit.has_value())
            << height << " m hidden by " << (hit ? hit->collider->object().name() : std::string());
        const glm::vec3 local = inverse * (body - eye);
        ASSERT_GT(local.z, 0.0f) << height << " m behind the camera";
        EXPECT_LT(std::abs(local.y / local.z), std::tan(glm::radians(30.0f))) << height;
      }
    }
  }
}

// Standing still, she keeps the camera's place without a new look round each frame, but a wall
// that comes up behind her (a door shut, a level's piece switched on) is seen within a few
// frames all the same.
TEST(RPGCamera, StandingStillAWallThatComesUpBehindHerStillPullsTheCameraIn) {
  FamilyScene s;
  nlohmann::json wall = blocker("Wall");
  wall["active"] = false;
  wall["transform"]["position"] = {0, 1.5, -3.5};  // far enough back to leave the pitch be
  s.extra.push_back(wall);
  Follow f(s);
  f.cam->keepInSight = true;
  f.cam->x = 0.0f;
  f.cam->y = 10.0f;
  f.w.step(10);
  EXPECT_LT(f.camera->transform().position().z, -3.6f) << "nothing behind her yet";
  f.w.by_id("blocker")->set_active(true);
  f.w.step(10);
  EXPECT_GT(f.camera->transform().position().z, -3.45f) << "in front of the wall";
}

TEST(RPGCamera, TheFollowedCharactersOwnColliderIsNotAWallInTheWay) {
  // The look-at point at the default height lies inside the mother's capsule; with the wall
  // behind her the camera must still stop at the wall, not stay where it was placed.
  FamilyScene s;
  s.extra.push_back(blocker("Wall"));
  Follow f(s);
  f.mom->set_tag("Wall");  // even if it were tagged like a wall
  f.cam->x = 0.0f;
  f.w.step();
  EXPECT_NEAR(f.camera->transform().position().z, -1.8f, 0.02f);
}

TEST(RPGCamera, ARigidBodyOnTheCameraIsKeptFromTurning) {
  FamilyScene s;
  nlohmann::json doc = nlohmann::json::parse(s.text());
  for (auto& o : doc["objects"]) {
    if (o["id"] == "cam")
      o["components"].push_back(
          {{"type", "RigidBody"}, {"useGravity", false}, {"isKinematic", true}});
  }
  World w;
  w.set_assets(testing::family_assets());
  ASSERT_TRUE(w.load(doc.dump())) << w.error_text();
  w.step();
  EXPECT_TRUE(w.component<RigidBody>("cam")->freezeRotation);
}

struct HeadingCase {
  const char* name;
  bool camera_first;
  bool manager_runs;
};

// The first heading is the played level's, whether the camera starts before or after the game
// manager's set-up: the stored "Level" decides, not the number saved with the scene.
TEST(RPGCamera, TheFirstHeadingComesFromTheZoneOfThePlayedLevel) {
  const HeadingCase cases[] = {
      {"camera after the manager", false, true},
      {"camera before the manager", true, true},
      {"manager set-up not run, camera first", true, false},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.name);
    FamilyScene s;
    s.level = 0;  // saved with the scene
    s.cam_angles = {10.0f, 20.0f, 215.0f};
    s.camera_first = c.camera_first;
    s.manager_runs = c.manager_runs;
    World w;
    w.set_assets(testing::family_assets());
    w.prefs().set_int("Level", 2);
    ASSERT_TRUE(w.load(s.text())) << w.error_text();
    w.step();
    EXPECT_FLOAT_EQ(w.component<RPGCamera>("cam")->x, 215.0f);
    EXPECT_FLOAT_EQ(w.component<RPGCamera>("cam")->y, 0.0f);
  }
}

TEST(RPGCamera, WithoutAGameManagerTheFaultIsLoggedAndItStillFollows) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "mom", "name": "Mother" },
      { "id": "cam", "name": "MainCamera",
        "components": [ { "type": "RPGCamera", "target": "@mom" } ] } ] })"))
      << w.error_text();
  w.step();
  EXPECT_TRUE(w.log().contains("fault in RPGCamera.start at /MainCamera"));
  EXPECT_THAT(w.by_id("cam")->transform().position(), VecNear(glm::vec3{0.6f, 1.2f, -4.0f}, kTol));
}

}  // namespace
}  // namespace hollyfen
