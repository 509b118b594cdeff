#include "game/characters/move_mouse.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

constexpr const char* kFloor = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
  { "id": "head", "name": "Head", "transform": { "position": [0, 3, 0] },
    "components": [ { "type": "CharacterMover" }, { "type": "MoveMouse", "speedH": 2 } ] } ] })";

struct Fixture {
  World w;
  SceneObject* head = nullptr;
  MoveMouse* look = nullptr;
  Fixture() {
    EXPECT_TRUE(w.load(kFloor)) << w.error_text();
    head = w.by_id("head");
    look = w.component<MoveMouse>("head");
  }
};

TEST(MoveMouse, FallsOntoTheFloorAndItsFallSpeedStaysBoundedWhileItRests) {
  Fixture f;
  f.w.step(3);
  EXPECT_LT(f.look->moveVector.y, -20.0f);  // falling, and faster each frame
  f.w.run_for(5.0);
  EXPECT_NEAR(f.head->transform().position().y, 0.0f, 0.05f);
  EXPECT_TRUE(f.head->get_component<CharacterMover>()->is_grounded());
  // Resting, the fall speed is at most one frame's worth of gravity, however long it rests.
  EXPECT_GE(f.look->moveVector.y, -9.81f - 1e-3f);
  f.w.run_for(5.0);
  EXPECT_GE(f.look->moveVector.y, -9.81f - 1e-3f);

  // Pushed off the edge of the floor it falls from rest, not at the speed of ten seconds.
  f.head->transform().set_position({15.0f, 0.0f, 0.0f});
  f.w.step();
  EXPECT_GE(f.look->moveVector.y, -2.0f * 9.81f - 1e-3f);
}

TEST(MoveMouse, TheLookAxisTurnsItAboutTheVerticalAxisOnly) {
  Fixture f;
  f.w.step();
  Input& in = f.w.runtime().service<Input>();
  in.set_axis("Mouse X", 10.0f);
  f.w.step();
  EXPECT_FLOAT_EQ(f.look->yaw, 20.0f);
  f.w.step(3);  // the look axis is back at 0: the heading stays
  EXPECT_FLOAT_EQ(f.look->yaw, 20.0f);
  in.set_axis("Mouse X", -15.0f);
  f.w.step();
  EXPECT_FLOAT_EQ(f.look->yaw, -10.0f);
  const glm::vec3 e = f.head->transform().euler_angles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 350.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace hollyfen
