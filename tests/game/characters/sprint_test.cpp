/*
 * Presses the sprint button by calling Fast and Slow on a loaded family scene and reads the
 * results on the character. Buttons loads the scene, makes the mother the player and runs five
 * frames before a test body starts. The flag is read from PlayerInputControllerC and the speed
 * from PlayerMove. Tests of the speed hold the Vertical axis forward and run a frame before
 * pressing.
 */
#include "game/characters/sprint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/core/game_manager.h"
#include "platform/input/input.h"
#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::World;

// The three pointers are borrowed from w, so they hold only while w and its objects live.
struct Buttons {
  World w;
  Sprint* sprint = nullptr;
  PlayerMove* move = nullptr;
  PlayerInputControllerC* state = nullptr;

  Buttons() {
    FamilyScene s;
    s.extra.push_back({{"id", "sprintBtn"},
                       {"name", "SprintButtons"},
                       {"components", nlohmann::json::array({{{"type", "Sprint"}}})}});
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    w.component<GameManager>("gm")->MotherPlayer();
    w.step(5);
    sprint = w.component<Sprint>("sprintBtn");
    move = w.component<PlayerMove>("mom");
    state = w.component<PlayerInputControllerC>("mom");
  }
};

TEST(Sprint, TakesThePlayerFromTheGameManager) {
  Buttons b;
  EXPECT_EQ(b.sprint->Player.try_get(), b.w.by_id("mom"));
}

TEST(Sprint, AfterAHandOverTheButtonSprintsTheMemberPlayedNow) {
  Buttons b;
  b.w.component<GameManager>("gm")->DaughterPlayer();
  // No frame runs between the hand-over and the press, so the daughter has to reach the button
  // within these two calls.
  b.sprint->Fast();
  EXPECT_EQ(b.sprint->Player.try_get(), b.w.by_id("girl"));
  EXPECT_TRUE(b.w.component<PlayerInputControllerC>("girl")->sprint);
  EXPECT_FALSE(b.state->sprint);  // the mother, no longer played, is left alone
}

TEST(Sprint, FastSprintsAtFourThenAtSprintSpeedWhileTheSprintLasts) {
  Buttons b;
  b.w.runtime().service<Input>().set_axis("Vertical", 1.0f);
  b.w.step();
  b.sprint->Fast();
  EXPECT_TRUE(b.state->sprint);
  EXPECT_EQ(b.move->speed, 4.0f);
  // Fast itself sets 4; the 12 shows only after the next frame with the axis still held.
  b.w.step();
  EXPECT_EQ(b.move->speed, 12.0f);
}

TEST(Sprint, SlowEndsTheSprintAndLeavesTheSpeedAtFour) {
  Buttons b;
  b.w.runtime().service<Input>().set_axis("Vertical", 1.0f);
  b.w.step();
  b.sprint->Fast();
  // By the test above the speed has left 4 after one frame of sprinting, so the 4 read below is a
  // real drop.
  b.w.step(3);
  b.sprint->Slow();
  EXPECT_FALSE(b.state->sprint);
  b.w.step(3);
  EXPECT_EQ(b.move->speed, 4.0f);  // not walkSpeed: only the sprint's own end restores that
}

TEST(Sprint, WithoutAPlayerTheButtonIsAMissingReference) {
  Buttons b;
  // The mother is still being played here, yet the press throws instead of falling back on her.
  b.sprint->Player = nullptr;
  EXPECT_THROW(b.sprint->Fast(), MissingReference);  // the runtime logs it and goes on
  EXPECT_FALSE(b.state->sprint);
}

}  // namespace
}  // namespace hollyfen
