/*
 * Drives PlayerMove through the stick axes and the Jump button on a character with a
 * CharacterMover and checks where it ends up. Yard loads a flat floor, lets the character settle
 * and gives the tests its position, so that they start from the ground. On the ground the stick
 * steers relative to the character's facing; in the air moveDirection keeps the horizontal speed
 * of the take-off while gravity pulls the character down. Distances are measured over 60 steps,
 * which make one second.
 */
#include "game/characters/player_move.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A character standing on a wide floor (top at y = 0).
constexpr const char* kMoveYard = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] },
  { "id": "mom", "name": "Mother", "tag": "Player", "transform": { "position": [0, 0.05, 0] },
    "components": [ { "type": "CharacterMover" }, { "type": "PlayerMove" } ] } ] })";

struct Yard {
  World w;
  SceneObject* mom = nullptr;
  PlayerMove* move = nullptr;
  Input* in = nullptr;

  Yard() {
    EXPECT_TRUE(w.load(kMoveYard)) << w.error_text();
    mom = w.by_id("mom");
    move = w.component<PlayerMove>("mom");
    in = &w.runtime().service<Input>();
    w.step(10);  // settle on the floor
  }
  [[nodiscard]] glm::vec3 pos() const { return mom->transform().position(); }
};

TEST(PlayerMove, StandsOnTheFloorWithTheStickAtRest) {
  Yard y;
  EXPECT_TRUE(y.mom->get_component<CharacterMover>()->is_grounded());
  y.w.step(120);
  EXPECT_NEAR(y.pos().y, 0.0f, 0.05f);
  EXPECT_NEAR(y.pos().x, 0.0f, 1e-4f);
  EXPECT_NEAR(y.pos().z, 0.0f, 1e-4f);
}

struct MoveStickCase {
  const char* name;
  float yaw;  // the character's heading, degrees
  float h;
  float v;
  glm::vec3 direction;  // world direction expected
};

TEST(PlayerMove, TheStickMovesTheCharacterRelativeToItsOwnFacingAtItsSpeed) {
  // A yaw of 90 degrees turns forward from +Z to +X and right from +X to -Z, which gives the last
  // two rows.
  const MoveStickCase cases[] = {
      {"forward", 0.0f, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
      {"right", 0.0f, 1.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
      {"back", 0.0f, 0.0f, -1.0f, {0.0f, 0.0f, -1.0f}},
      {"forward when facing +X", 90.0f, 0.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
      {"right when facing +X", 90.0f, 1.0f, 0.0f, {0.0f, 0.0f, -1.0f}},
  };
  for (const MoveStickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Yard y;
    y.mom->transform().set_euler_angles({0.0f, c.yaw, 0.0f});
    y.move->speed = 3.0f;
    y.in->set_axis("Horizontal", c.h);
    y.in->set_axis("Vertical", c.v);
    // These frames let the new input take hold, so that the 60 that follow measure one second at
    // full speed: 3 m along the direction.
    y.w.step(2);
    const glm::vec3 from = y.pos();
    y.w.step(60);
    const glm::vec3 moved = y.pos() - from;
    EXPECT_NEAR(moved.x, c.direction.x * 3.0f, 0.05f);
    EXPECT_NEAR(moved.z, c.direction.z * 3.0f, 0.05f);
    EXPECT_NEAR(y.pos().y, 0.0f, 0.05f);
  }
}

TEST(PlayerMove, InTheAirTheStickNoLongerSteersAndGravityBringsItDown) {
  Yard y;
  y.in->set_axis("Vertical", 1.0f);
  y.w.step(5);
  y.in->press_button("Jump");
  y.w.step();  // the jump leaves the ground with the forward speed
  y.in->release_button("Jump");
  y.in->set_axis("Vertical", 0.0f);
  y.in->set_axis("Horizontal", 1.0f);  // ignored until it lands
  y.w.step(10);
  // About 11 frames, or 0.18 s, after the take-off the height is near 8 x 0.18 - 10 x 0.18 x 0.18
  // = 1.1 m, well above the bound.
  EXPECT_GT(y.pos().y, 0.5f);
  // The stick now points right, yet x is still 0 and z still the 6 of the take-off.
  EXPECT_NEAR(y.move->moveDirection.x, 0.0f, 1e-4f);
  EXPECT_NEAR(y.move->moveDirection.z, 6.0f, 1e-4f);
  // Up at 8 m/s against 20 m/s^2: back on the floor within a second.
  y.w.step(60);
  EXPECT_NEAR(y.pos().y, 0.0f, 0.05f);
  EXPECT_NEAR(y.move->moveDirection.x, 6.0f, 1e-4f);  // the stick steers again on the ground
}

TEST(PlayerMove, DisabledItNeitherMovesNorFalls) {
  Yard y;
  y.move->set_enabled(false);
  // Under the gravity of 20 m/s^2 a drop of 3 m takes about 0.55 s, so 60 frames are long enough
  // to reveal a fall.
  y.mom->transform().set_position({0.0f, 3.0f, 0.0f});
  y.in->set_axis("Vertical", 1.0f);
  y.w.step(60);
  EXPECT_EQ(y.pos(), glm::vec3(0.0f, 3.0f, 0.0f));
}

TEST(PlayerMove, WithoutACharacterMoverTheFaultIsLoggedAndTheGameGoesOn) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "m", "name": "Mother",
      "components": [ { "type": "PlayerMove" } ] } ] })"))
      << w.error_text();
  // A fault in start does not keep update from being called: the log must hold one from both.
  w.step(3);
  EXPECT_TRUE(w.log().contains("fault in PlayerMove.start at /Mother"));
  EXPECT_TRUE(w.log().contains("fault in PlayerMove.update at /Mother"));
}

}  // namespace
}  // namespace hollyfen
