/*
 * Walks a character into a trigger that hands control to another family member behind a fade, and
 * checks the scene at chosen moments. Handover loads the family with one SwitchPlayer and its
 * props, and makes the mother the player; enter then puts her inside the trigger. Control goes
 * away at once, the fade is up a second later, and the hand-over is complete by about two seconds.
 * Tests that want the end result therefore run the clock past that point before looking.
 */
#include "game/characters/switch_player.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::World;

using nlohmann::json;

// One scene with a single switch in it. The switch removes itself after use, so a Handover serves
// for one hand-over and a second one needs a new scene.
struct Handover {
  World w;
  GameManager* gm = nullptr;
  RPGCamera* cam = nullptr;

  Handover(const char* next_member, bool with_next_destination) {
    FamilyScene s;
    json c = {{"type", "SwitchPlayer"},
              {"PurchaseType", next_member},
              {"EnableObjects", {"@bag"}},
              {"DisableObject", {"@car"}}};
    // The key is left out altogether when unwanted, so the component loads with no destination
    // set.
    if (with_next_destination) c["NextDestination"] = "@nextTask";
    // With centre (0, 1, 5) and size (4, 2, 1) the box spans x -2 to 2, y 0 to 2 and z 4.5 to 5.5,
    // so a member put at (0, 0, 5) stands in its middle with the feet on its lower face.
    s.extra.push_back(
        {{"id", "switch"},
         {"name", "Switch"},
         {"transform", {{"position", {0, 1, 5}}}},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"size", {4, 2, 1}}, {"isTrigger", true}}, c})}});
    // Each prop starts in the opposite state to the one a finished switch leaves it in: nextTask
    // and bag off, car on. An unchanged prop therefore fails the check.
    s.extra.push_back({{"id", "nextTask"}, {"name", "NextTask"}, {"active", false}});
    s.extra.push_back({{"id", "bag"}, {"name", "Bag"}, {"active", false}});
    s.extra.push_back({{"id", "car"}, {"name", "CarProp"}});
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    gm = w.component<GameManager>("gm");
    cam = w.component<RPGCamera>("cam");
    gm->MotherPlayer();
    gm->CharacterControls();
    gm->GuiOn();
    w.step(2);
  }
  [[nodiscard]] bool controls(const char* id) {
    SceneObject* o = w.by_id(id);
    return o->get_component<PlayerMove>()->enabled() &&
           o->get_component<PlayerInputControllerC>()->enabled() &&
           o->get_component<PlayerAnimationC>()->enabled();
  }
  // Not the negation of controls: a member with only some of the three components enabled fails
  // both, so a half-finished change cannot pass for either state.
  [[nodiscard]] bool no_controls(const char* id) {
    SceneObject* o = w.by_id(id);
    return !o->get_component<PlayerMove>()->enabled() &&
           !o->get_component<PlayerInputControllerC>()->enabled() &&
           !o->get_component<PlayerAnimationC>()->enabled();
  }
  // The mother walks into the switch.
  void enter() {
    // The position is written directly, without walking there; the two frames after it let the
    // trigger notice her.
    w.by_id("mom")->transform().set_position({0.0f, 0.0f, 5.0f});
    w.step(2);
  }
  [[nodiscard]] bool active(const char* id) { return w.by_id(id)->active_self(); }
};

TEST(SwitchPlayer, HandsControlToTheDaughterBehindAFadeAndRemovesItself) {
  Handover h("Daughter", true);
  h.enter();
  // At once nobody is playable and the walking and play interfaces are hidden.
  for (const char* id : {"mom", "dad", "son", "girl"}) {
    EXPECT_EQ(h.w.by_id(id)->tag(), "OtherPlayers") << id;
    EXPECT_TRUE(h.no_controls(id)) << id;
  }
  EXPECT_FALSE(h.active("walkGui"));
  EXPECT_FALSE(h.active("playGui"));
  EXPECT_FALSE(h.active("fade"));
  h.w.run_for(1.0);
  EXPECT_TRUE(h.active("fade"));  // the screen fades
  // The bag is still off while the fade is up, so the object lists change later than the fade
  // begins, within the next second.
  EXPECT_FALSE(h.active("bag"));
  h.w.run_for(1.0);
  EXPECT_EQ(h.w.by_id("girl")->tag(), "Player");
  EXPECT_TRUE(h.controls("girl"));
  EXPECT_TRUE(h.no_controls("mom"));
  EXPECT_EQ(h.cam->target.try_get(), &h.w.by_id("girl")->transform());
  EXPECT_TRUE(h.active("bag"));
  EXPECT_FALSE(h.active("car"));
  EXPECT_TRUE(h.active("nextTask"));
  EXPECT_TRUE(h.active("walkGui"));
  EXPECT_TRUE(h.active("playGui"));
  EXPECT_EQ(h.w.by_id("switch"), nullptr);  // once only
  // The game manager's first playable character stays the level's.
  EXPECT_EQ(h.gm->Player.try_get(), h.w.by_id("mom"));
}

TEST(SwitchPlayer, WithoutANextDestinationTheControlsStayHidden) {
  Handover h("Son", false);
  h.enter();
  h.w.run_for(2.5);
  EXPECT_TRUE(h.controls("son"));
  EXPECT_FALSE(h.active("walkGui"));
  EXPECT_FALSE(h.active("playGui"));
  EXPECT_EQ(h.w.by_id("switch"), nullptr);
}

// One row of the table below: the PurchaseType, the id of the member it should make playable, and
// the camera height and distance expected afterwards. Only the son's row differs, with 2.4 and
// 3.35 against 3.0 and 4.6, so his is the row that shows the camera values changing.
struct MemberCase {
  const char* type;
  const char* id;
  float height;
  float distance;
};

TEST(SwitchPlayer, EachPurchaseTypeMakesItsMemberPlayableWithItsCamera) {
  // The mother's values are in force before the switch; the daughter keeps them.
  const MemberCase cases[] = {
      {"Mother", "mom", 3.0f, 4.6f},
      {"Father", "dad", 3.0f, 4.6f},
      {"Son", "son", 2.4f, 3.35f},
      {"Daughter", "girl", 3.0f, 4.6f},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.type);
    // A fresh scene for each row, because camera values left by one member could otherwise pass
    // for the next one's.
    Handover h(c.type, true);
    h.enter();
    h.w.run_for(2.5);
    EXPECT_EQ(h.w.by_id(c.id)->tag(), "Player");
    EXPECT_TRUE(h.controls(c.id));
    EXPECT_EQ(h.cam->target.try_get(), &h.w.by_id(c.id)->transform());
    EXPECT_FLOAT_EQ(h.cam->targetHeight, c.height);
    EXPECT_FLOAT_EQ(h.cam->distance, c.distance);
  }
}

// Control handed back to a member who was running when it went (the mother's own walk in the
// kitchen, then a fade): she starts walking again, not sprinting at full speed.
TEST(SwitchPlayer, TheMemberHandedControlStartsWalking) {
  Handover h("Mother", true);
  auto* run = h.w.component<PlayerInputControllerC>("mom");
  auto* move = h.w.component<PlayerMove>("mom");
  // Running is held in two components, the flag here and the speed in PlayerMove. Both are set,
  // since resetting just one would leave her flagged as sprinting or still moving at sprintSpeed.
  run->sprint = true;
  move->speed = run->sprintSpeed;
  h.enter();
  h.w.run_for(2.5);
  ASSERT_TRUE(h.controls("mom"));
  EXPECT_FALSE(run->sprint);
  EXPECT_EQ(move->speed, run->walkSpeed);
}

TEST(SwitchPlayer, OnlyThePlayerSetsItOff) {
  Handover h("Daughter", true);
  SceneObject* dad = h.w.by_id("dad");
  dad->transform().set_position({0.0f, 0.0f, 5.0f});  // a walking member, tagged OtherPlayers
  // Three seconds outlast a whole hand-over, so one that started late would still be seen.
  h.w.run_for(3.0);
  EXPECT_NE(h.w.by_id("switch"), nullptr);
  EXPECT_TRUE(h.controls("mom"));
  EXPECT_EQ(h.w.by_id("mom")->tag(), "Player");
}

TEST(SwitchPlayer, DeactivatedMidwayTheSwitchStopsWhereItWas) {
  Handover h("Daughter", true);
  h.enter();
  h.w.run_for(0.5);
  // Half a second in, control has been taken away but the fade has not been seen yet. The steps
  // still to come then do not happen, even with three more seconds on the clock.
  h.w.by_id("switch")->set_active(false);
  h.w.run_for(3.0);
  EXPECT_EQ(h.w.by_id("girl")->tag(), "OtherPlayers");
  EXPECT_TRUE(h.no_controls("girl"));
  EXPECT_FALSE(h.active("bag"));
}

}  // namespace
}  // namespace hollyfen
