/*
 * Checks when a sprint starts, what speed it gives PlayerMove and what ends it. Runner loads a
 * character on a floor, lets it settle and keeps pointers to its components and to the Input
 * service. The tests change axes, buttons or keys and step frames in between, then read the sprint
 * flag of PlayerInputControllerC and the speed that PlayerMove moves with.
 */
#include "game/characters/player_input_controller_c.h"

#include <functional>

#include <gtest/gtest.h>

#include "game/characters/player_move.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The floor's top lies at -0.5 + 1 / 2 = 0, just under the character's start, and reaches 100 m
// each way, far beyond the 11.4 m covered in the measured second of sprinting.
constexpr const char* kYard = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [200, 1, 200] } ] },
  { "id": "mom", "name": "Mother", "tag": "Player", "transform": { "position": [0, 0.05, 0] },
    "components": [ { "type": "CharacterMover" }, { "type": "PlayerMove" },
                    { "type": "PlayerInputControllerC" } ] } ] })";

struct Runner {
  World w;
  SceneObject* mom = nullptr;
  PlayerMove* move = nullptr;
  PlayerInputControllerC* sprint = nullptr;
  Input* in = nullptr;

  Runner() {
    EXPECT_TRUE(w.load(kYard)) << w.error_text();
    mom = w.by_id("mom");
    move = w.component<PlayerMove>("mom");
    sprint = w.component<PlayerInputControllerC>("mom");
    in = &w.runtime().service<Input>();
    w.step(10);  // on the floor
  }
  // Stick at `v`, then a press of "Sprint" (held from then on).
  void press_sprint_with_stick(float v) {
    in->set_axis("Vertical", v);
    w.step();
    in->press_button("Sprint");
    w.step();
  }
  [[nodiscard]] float z() const { return mom->transform().position().z; }
};

TEST(PlayerInputControllerC, FullStickAndSprintOnTheGroundSprintsAtSprintSpeedUntilTheStickFalls) {
  Runner r;
  r.press_sprint_with_stick(0.95f);
  EXPECT_TRUE(r.sprint->sprint);
  r.w.step();
  EXPECT_EQ(r.move->speed, 12.0f);
  const float from = r.z();
  r.w.step(60);
  // The character covers a second at sprint speed with 0.95 of the stick.
  EXPECT_NEAR(r.z() - from, 12.0f * 0.95f, 0.15f);

  r.in->set_axis("Vertical", 0.01f);
  r.w.step();
  EXPECT_FALSE(r.sprint->sprint);
  EXPECT_EQ(r.move->speed, 6.0f);  // walkSpeed back
}

struct NoStartCase {
  const char* name;
  float stick;
  bool airborne;
};

// A stick of exactly 0.9 is refused while 0.95 starts a sprint in the test above, so 0.9 itself
// does not count as fully forward.
TEST(PlayerInputControllerC, NoSprintStartsInTheAirOrWithoutTheStickFullyForward) {
  const NoStartCase cases[] = {
      {"stick exactly 0.9", 0.9f, false},
      {"stick half way", 0.5f, false},
      {"in the air", 1.0f, true},
  };
  for (const NoStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    Runner r;
    // From 20 m up the character is still falling through the few frames of this case.
    if (c.airborne) r.mom->transform().set_position({0.0f, 20.0f, 0.0f});
    r.w.step();
    r.press_sprint_with_stick(c.stick);
    EXPECT_FALSE(r.sprint->sprint);
    r.w.step();
    EXPECT_EQ(r.move->speed, 6.0f);
  }
}

// Two steps are needed because letting go of shift must follow a frame in which it was down; the
// other cases leave the second one empty.
struct EndCase {
  const char* name;
  std::function<void(Input&)> before;  // what happens between two frames
  std::function<void(Input&)> then;    // and before the next one
};

TEST(PlayerInputControllerC, EachWayOfEndingASprintRestoresTheWalkSpeed) {
  const EndCase cases[] = {
      {"Sprint let go", [](Input& i) { i.release_button("Sprint"); }, [](Input&) {}},
      {"stick back under 0.02", [](Input& i) { i.set_axis("Vertical", 0.0f); }, [](Input&) {}},
      {"Fire1 pressed", [](Input& i) { i.press_button("Fire1"); }, [](Input&) {}},
      {"left shift let go", [](Input& i) { i.press_key(Key::left_shift); },
       [](Input& i) { i.release_key(Key::left_shift); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Runner r;
    // 5 differs from the walk speed of 6 seen in the other tests, so the speed checked at the end
    // must come from this field.
    r.sprint->walkSpeed = 5.0f;
    r.press_sprint_with_stick(1.0f);
    r.w.step(3);
    ASSERT_TRUE(r.sprint->sprint);
    ASSERT_EQ(r.move->speed, 12.0f);
    c.before(*r.in);
    r.w.step();
    c.then(*r.in);
    r.w.step();
    EXPECT_FALSE(r.sprint->sprint);
    EXPECT_EQ(r.move->speed, 5.0f);
    // In the Fire1 case Sprint is still held and the stick still forward, so these frames also
    // show that holding the button does not start a new sprint.
    r.w.step(5);
    EXPECT_EQ(r.move->speed, 5.0f);
  }
}

TEST(PlayerInputControllerC, HoldingShiftDoesNotEndASprintOnlyLettingGoDoes) {
  Runner r;
  r.press_sprint_with_stick(1.0f);
  r.in->press_key(Key::left_shift);
  r.w.step(5);
  EXPECT_TRUE(r.sprint->sprint);
}

TEST(PlayerInputControllerC, ASprintSwitchedOnFromOutsideTakesSprintSpeedFromTheNextFrame) {
  Runner r;
  r.in->set_axis("Vertical", 1.0f);
  r.w.step();
  // What the on-screen sprint button does.
  r.sprint->sprint = true;
  // 4 is neither the walk nor the sprint speed, so a 12 after the step shows that the frame wrote
  // it from the flag, without a press of Sprint.
  r.move->speed = 4.0f;
  r.w.step();
  EXPECT_EQ(r.move->speed, 12.0f);
}

}  // namespace
}  // namespace hollyfen
