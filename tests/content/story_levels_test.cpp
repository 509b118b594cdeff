// Rules of the shipped levels that a player meets: the clothes shop of level 10 sells the
// garments it shows for the coins it shows and the bought shirt is worn in level 11; the son
// wears his school outfit from level 9 on, and in its supermarket she faces him and each item she
// takes, and the way out is clear; the fitting stand's sliders turn and walk its model;
// in level 20 the children run at speed 5 and a sprint shows the run; a talk step walked into again
// does not open a talk, and a done task step leaves; the minimap comes back after the hide-and-seek
// count; the first ring is in sight where a level starts; level 8's landing step is where the
// stairs end.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/doors/door_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/input/input.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/app_run.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::gameplay_text;
using testing::real_content;

// Loads the gameplay scene at `level` and answers the instruction, as a player does.
void start_level(testing::World& w, int level) {
  w.prefs().set_int("Level", level);
  ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
  w.run_for(3.0);
  SceneObject* ok = w.by_id("okBtn");
  ASSERT_TRUE(ok);
  ASSERT_TRUE(w.runtime().service<Ui>().click(*ok));
  w.step();
}

std::string worn(testing::World& w, const char* part) {
  return w.component<MeshRenderer>(part)->material_at(0).name;
}

bool click(testing::World& w, const char* id) {
  SceneObject* o = w.by_id(id);
  return o && w.runtime().service<Ui>().click(*o);
}

bool shown(testing::World& w, const char* id) {
  const SceneObject* o = w.by_id(id);
  return o && o->active_in_hierarchy();
}

TEST(StoryLevels, TheClothesShopSellsForCoinsRefusesWithoutAndTheShirtIsWornNextLevel) {
  testing::World w{real_content()};
  w.prefs().set_int("TotalCoins", 200);
  start_level(w, 10);
  // The mirror step opens the screen; here it is opened directly.
  w.by_id("shopCanvas")->set_active(true);
  w.step(2);
  EXPECT_FALSE(shown(w, "shirtTag0"));  // always owned
  EXPECT_TRUE(shown(w, "shirtTag1"));
  EXPECT_TRUE(shown(w, "shirtTag2"));
  EXPECT_FALSE(shown(w, "shirtBuy"));

  // 250 coins: tried on, but the buy button cannot be pressed and the note says why.
  ASSERT_TRUE(click(w, "shopShirt2"));
  w.step();
  EXPECT_EQ(worn(w, "mother/upper"), "mother_shirt_sunny");
  EXPECT_TRUE(shown(w, "shirtBuy"));
  EXPECT_FALSE(click(w, "shirtBuy"));
  EXPECT_TRUE(shown(w, "shirtBuyNote"));

  // 100 coins: bought, paid, worn and stored.
  ASSERT_TRUE(click(w, "shopShirt1"));
  w.step();
  EXPECT_FALSE(shown(w, "shirtBuyNote"));
  ASSERT_TRUE(click(w, "shirtBuy"));
  w.step();
  EXPECT_EQ(w.prefs().get_int("TotalCoins"), 100);
  EXPECT_EQ(w.component<Text>("coins")->text, "100");
  EXPECT_EQ(w.prefs().get_int("MotherShirt"), 1);
  EXPECT_EQ(w.prefs().get_int("MotherShirtOwned1"), 1);
  EXPECT_FALSE(shown(w, "shirtTag1"));
  EXPECT_TRUE(shown(w, "shirtTick1"));

  // Trousers for 150 are out of reach now; Done takes the preview off and goes on talking.
  ASSERT_TRUE(click(w, "shopPant1"));
  w.step();
  EXPECT_EQ(worn(w, "mother/lower"), "mother_trousers_green");
  EXPECT_FALSE(click(w, "pantBuy"));
  EXPECT_TRUE(shown(w, "pantBuyNote"));
  ASSERT_TRUE(click(w, "shopDone"));
  w.step();
  EXPECT_FALSE(shown(w, "shopCanvas"));
  EXPECT_EQ(worn(w, "mother/lower"), "mother_trousers");
  EXPECT_EQ(worn(w, "mother/upper"), "mother_shirt_blue");
  EXPECT_TRUE(shown(w, "dialog"));
  EXPECT_EQ(w.prefs().get_int("MotherPant"), 0);

  // The next level dresses her from the stored keys.
  w.prefs().set_int("Level", 11);
  ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
  w.run_for(0.5);
  EXPECT_EQ(worn(w, "mother/upper"), "mother_shirt_blue");
  EXPECT_EQ(worn(w, "mother/lower"), "mother_trousers");
}

// Puts the mother where a step's ring is (as if she had walked there) and lets the frames run.
void walk_onto(testing::World& w, const char* step) {
  const glm::vec3 at = w.by_id(step)->transform().position();
  w.by_id("mother")->transform().set_position({at.x, at.y - 1.0f, at.z});
  w.run_for(0.3);
}

// Presses "Next" until the talk's last line and then "Close".
void read_talk(testing::World& w) {
  for (int i = 0; i < 12 && !shown(w, "dialog/close"); ++i) {
    w.run_for(1.1);
    click(w, "dialog/next");
  }
  w.run_for(1.1);
  ASSERT_TRUE(click(w, "dialog/close"));
  w.run_for(0.2);
}

TEST(StoryLevels, TheFittingStandsControlsTurnAndWalkItsModel) {
  testing::World w{real_content()};
  start_level(w, 10);
  // The mirror step opens the screen and shows the stand; here they are shown directly.
  w.by_id("shopCanvas")->set_active(true);
  w.by_id("fittingStand")->set_active(true);
  w.run_for(1.0);
  Ui& ui = w.runtime().service<Ui>();
  SceneObject* model = w.by_id("fittingModel");
  ASSERT_TRUE(model);
  AnimationController& anim = *model->get_component<AnimationController>();
  Transform& stand = w.by_id("fittingStand")->transform();

  // The turntable has come to rest on the shop floor and stays there.
  const glm::vec3 rest = stand.position();
  EXPECT_NEAR(rest.y, 0.15f, 0.1f);
  w.run_for(1.0);
  EXPECT_NEAR(stand.position().y, rest.y, 0.01f);

  // Turning slider, pressed and held right of its middle with the pointer (reference pixels of
  // the 1920 x 1080 screen, from the bottom left): it turns the model 50 degrees a second; let go,
  // it is back in the middle and the model stays as it was turned.
  const float yaw_before = model->transform().euler_angles().y;
  const glm::vec2 turn_slider(960.0f - 250.0f + 100.0f, 245.0f);
  ASSERT_EQ(ui.hit_test(turn_slider), w.by_id("standTurn"));
  ASSERT_TRUE(ui.pointer_down(turn_slider));
  w.run_for(1.0);
  ui.pointer_up(turn_slider);
  w.step();
  const float turned = std::fmod(model->transform().euler_angles().y - yaw_before + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 50.0f, 2.0f);
  EXPECT_FLOAT_EQ(w.component<Slider>("standTurn")->normalized_value(), 0.5f);

  // Walk slider: forwards walks, backwards walks back, on the model's own controller.
  SceneObject& walk = *w.by_id("standWalk");
  const struct {
    float value;
    bool walk, back;
    const char* state;
  } cases[] = {{0.9f, true, false, "Walk"}, {0.1f, false, true, "WalkBack"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ui.set_slider(walk, c.value));
    w.step(2);
    EXPECT_EQ(anim.get_bool("walk"), c.walk) << c.value;
    EXPECT_EQ(anim.get_bool("back"), c.back) << c.value;
    EXPECT_EQ(anim.current_state(), c.state) << c.value;
  }
  ASSERT_TRUE(ui.release_slider(walk));

  // "Run" switches the walk to a run: the slider plays the walk faster, W shows the run, and
  // letting go of W stands her still.
  ASSERT_TRUE(click(w, "standRun"));
  EXPECT_TRUE(GameManager::Run(w.runtime()));
  ASSERT_TRUE(ui.set_slider(walk, 0.9f));
  w.step();
  EXPECT_FLOAT_EQ(anim.speed, 1.6f);
  ASSERT_TRUE(ui.release_slider(walk));
  w.runtime().service<Input>().press_key(Key::w);
  w.step(2);
  EXPECT_EQ(anim.current_state(), "Run");
  w.runtime().service<Input>().release_key(Key::w);
  w.step(2);
  EXPECT_EQ(anim.current_state(), "Idle");

  // A drag across the pad over the stand turns the turntable (50 px at 0.25 a pixel, 4 degrees
  // each), and the model on it with it.
  const float stand_yaw = stand.euler_angles().y;
  const glm::vec2 pad(960.0f - 250.0f, 540.0f + 20.0f);
  ASSERT_EQ(ui.hit_test(pad), w.by_id("standPad"));
  ASSERT_TRUE(ui.pointer_down(pad));
  ui.pointer_move(pad + glm::vec2(50.0f, 0.0f));
  w.step();
  ui.pointer_up(pad + glm::vec2(50.0f, 0.0f));
  EXPECT_NEAR(std::fmod(stand.euler_angles().y - stand_yaw + 360.0f, 360.0f), 50.0f, 0.5f);
}

TEST(StoryLevels, TheCookingLessonsChildrenWalkToTheTableWhenTheTalkCloses) {
  testing::World w{real_content()};
  start_level(w, 16);
  walk_onto(w, "l16_bowl");
  ASSERT_TRUE(click(w, "pickBtn"));
  w.run_for(2.5);
  ASSERT_TRUE(shown(w, "l16_mix"));
  walk_onto(w, "l16_mix");
  ASSERT_TRUE(shown(w, "dialog"));
  for (const char* kid : {"son", "daughter"}) {
    EXPECT_FALSE(w.component<NavAgent>(kid)->enabled()) << kid << " walks before the talk ends";
  }
  read_talk(w);
  for (const char* kid : {"son", "daughter"}) {
    EXPECT_TRUE(w.component<NavAgent>(kid)->enabled()) << kid;
  }
  EXPECT_TRUE(shown(w, "l16_oven"));
  w.run_for(8.0);
  const glm::vec3 seat = w.by_id("l16_sonSeat")->transform().position();
  EXPECT_LT(glm::distance(w.by_id("son")->transform().position(), seat), 1.0f);
}

TEST(StoryLevels, FamilyMembersReachTheirPlaces) {
  // Level 8: the bedtime talk sends the children up to their bedsides, where they stop walking.
  {
    testing::World w{real_content()};
    start_level(w, 8);
    walk_onto(w, "l8_bedtime");
    read_talk(w);
    w.run_for(20.0);
    for (const char* kid : {"son", "daughter"}) {
      const std::string bed = std::string("l8_") + kid + "Bed";
      EXPECT_LT(
          glm::distance(w.by_id(kid)->transform().position(), w.by_id(bed)->transform().position()),
          1.0f)
          << kid;
      EXPECT_FALSE(w.component<AnimationController>(kid)->get_bool("walk")) << kid;
    }
  }
  // Level 19: the guests walk from the lawn to the garden table as the level starts.
  {
    testing::World w{real_content()};
    start_level(w, 19);
    w.run_for(10.0);
    for (const char* who : {"son", "daughter", "father"}) {
      const std::string seat = std::string("l19_") + who + "Seat";
      EXPECT_LT(glm::distance(w.by_id(who)->transform().position(),
                              w.by_id(seat)->transform().position()),
                1.0f)
          << who;
    }
  }
}

TEST(StoryLevels, TheSonWearsHisSchoolOutfitFromLevelNine) {
  const struct {
    int level;
    const char* outfit;
  } cases[] = {{8, "son_shirt"}, {9, "son_school"}, {10, "son_school"}, {20, "son_school"}};
  for (const auto& c : cases) {
    testing::World w{real_content()};
    w.prefs().set_int("Level", c.level);
    ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
    w.run_for(0.5);
    EXPECT_EQ(worn(w, "son/upper"), c.outfit) << "level " << c.level;
  }
}

TEST(StoryLevels, InTheSupermarketSheFacesWhatSheTakesAndNobodyWaitsOnTheWayOut) {
  testing::World w{real_content()};
  start_level(w, 9);
  // Where the meeting, each pick and the payment turn her: the son or the item is within reach
  // and straight ahead.
  const struct {
    const char* spot;
    const char* item;
  } cases[] = {{"l9_meetSpot", "son"},
               {"l9_cerealSpot", "l9_cerealShelf"},
               {"l9_breadSpot", "l9_breadShelf"},
               {"l9_bananasSpot", "l9_bananasShelf"},
               {"l9_payAt", "l9_receipt"}};
  for (const auto& c : cases) {
    const Transform& spot = w.by_id(c.spot)->transform();
    glm::vec3 to_item = w.by_id(c.item)->transform().position() - spot.position();
    to_item.y = 0.0f;
    EXPECT_LT(glm::length(to_item), 1.5f) << c.spot;
    glm::vec3 ahead = spot.forward();
    ahead.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(ahead), glm::normalize(to_item)), 0.9f) << c.spot;
  }

  // The son waits beyond the meeting ring, seen from the last checkpoint on the road, so she
  // reaches the ring without walking round him; and he stays clear of the finish line, so
  // walking out she does not bump into him on the way to it.
  const glm::vec3 son = w.by_id("son")->transform().position();
  const glm::vec3 road = w.by_id("l9_walk4")->transform().position();
  EXPECT_GT(glm::distance(son, road),
            glm::distance(w.by_id("l9_meet")->transform().position(), road) + 1.0f);
  const glm::vec3 line = w.by_id("l9_finish")->transform().position();
  const glm::vec3 half = w.component<BoxCollider>("l9_finish")->size * 0.5f;
  const float gap_x = std::abs(son.x - line.x) - half.x;
  const float gap_z = std::abs(son.z - line.z) - half.z;
  EXPECT_GT(std::max(gap_x, gap_z), 1.5f) << "son at " << son.x << ", " << son.z;
}

TEST(StoryLevels, InLevelTwentyTheChildrenRunAtFiveAndGetAway) {
  testing::World w{real_content()};
  start_level(w, 20);
  const glm::vec3 son_from = w.by_id("son")->transform().position();
  w.run_for(2.0);
  for (const char* kid : {"son", "daughter"}) {
    const NavAgent* agent = w.component<NavAgent>(kid);
    ASSERT_TRUE(agent);
    EXPECT_TRUE(agent->enabled()) << kid;
    EXPECT_FLOAT_EQ(agent->speed, 5.0f) << kid;
    EXPECT_TRUE(w.component<AnimationController>(kid)->get_bool("run")) << kid;
    EXPECT_TRUE(shown(w, kid == std::string("son") ? "l20_catchSon" : "l20_catchDaughter")) << kid;
  }
  EXPECT_GT(glm::distance(w.by_id("son")->transform().position(), son_from), 5.0f);
}

TEST(StoryLevels, ASprintShowsTheRunOnlyInLevelTwenty) {
  const struct {
    int level;
    bool walk, run;
    float playback;
  } cases[] = {{19, true, false, 1.5f}, {20, false, true, 1.0f}};
  for (const auto& c : cases) {
    testing::World w{real_content()};
    start_level(w, c.level);
    Input& in = w.runtime().service<Input>();
    in.press_button("Sprint");
    in.set_axis("Vertical", 1.0f);
    w.step(5);
    const AnimationController* mother = w.component<AnimationController>("mother");
    EXPECT_EQ(mother->get_bool("walk"), c.walk) << "level " << c.level;
    EXPECT_EQ(mother->get_bool("run"), c.run) << "level " << c.level;
    EXPECT_FLOAT_EQ(mother->speed, c.playback) << "level " << c.level;
  }
}

}  // namespace
}  // namespace hollyfen

namespace hollyfen {
namespace {

// A talk step that stays in the level after its talk would, walked into again, open the zone's
// next talk early (in some levels the one that wins) or one past the last.
TEST(StoryLevels, ATalkStepDoesNotOpenATalkASecondTime) {
  const struct {
    int level;
    const char* step;
  } cases[] = {{15, "l15_reception"}, {16, "l16_mix"}, {35, "l35_son"}};
  for (const auto& c : cases) {
    testing::World w{real_content()};
    start_level(w, c.level);
    for (const char* before : {"l15_park", "l15_zebra", "l15_door", "l16_bowl"}) {
      if (!shown(w, before)) continue;
      walk_onto(w, before);
      if (click(w, "pickBtn")) w.run_for(2.5);
      w.run_for(1.0);
    }
    ASSERT_TRUE(shown(w, c.step)) << c.step;
    walk_onto(w, c.step);
    w.run_for(1.5);
    ASSERT_TRUE(shown(w, "dialog")) << c.step;
    read_talk(w);
    w.run_for(2.0);
    SceneObject* mother = w.by_id("mother");
    mother->transform().set_position(mother->transform().position() + glm::vec3(0, 0, -3.0f));
    w.run_for(0.5);
    if (shown(w, c.step)) walk_onto(w, c.step);
    w.run_for(1.5);
    EXPECT_FALSE(shown(w, "dialog")) << c.step << " opened a talk again";
  }
}

// A task step takes its ring away once done, so that walking past it again does not play the
// task again (the music of level 23 over the dance's talk, the story page of level 8 over the
// night light's step a metre away, the shop screen of level 10 after its talk, the hob of
// level 1 cooking again under the father's talk).
TEST(StoryLevels, ADoneTaskStepLeavesTheLevel) {
  const struct {
    int level;
    const char* before;  // walked first, so that the step comes up as in play ("": shown directly)
    const char* step;
    const char* next;  // what the step brings up
    double seconds;
  } cases[] = {
      {23, "l23_arch", "l23_music", "l23_floor", 2.5},
      {4, "", "l4_water", "l4_lookStep", 4.0},
      {4, "", "l4_lookStep", "l4_view", 1.0},
      {5, "", "l5_wash", "l5_snack", 2.6},
      {8, "", "l8_read", "l8_storyDone", 16.5},
      {8, "", "l8_nightLight", "l8_teddy", 1.5},
      {10, "", "l10_changing", "l10_mirror", 1.5},
      {10, "", "l10_counter", "l10_leave", 1.0},
      {1, "", "l1_cook", "dialog", 2.0},
      {16, "", "l16_mix", "dialog", 2.0},
  };
  for (const auto& c : cases) {
    testing::World w{real_content()};
    start_level(w, c.level);
    if (*c.before) walk_onto(w, c.before);
    if (!shown(w, c.step)) w.by_id(c.step)->set_active(true);
    ASSERT_TRUE(shown(w, c.step)) << c.step;
    walk_onto(w, c.step);
    w.run_for(c.seconds);
    EXPECT_TRUE(shown(w, c.next)) << c.step;
    EXPECT_FALSE(shown(w, c.step)) << c.step << " stays after it is done";
  }
}

// A step that comes up on the spot of the one before starts for her there: standing still after
// a press (the fridge's next item, the son's goodnight talk by his pillow), or walking on past the
// father in level 37, whose talk came up only after she had gone.
TEST(StoryLevels, AStepOnThePreviousStepsSpotStartsWithoutSteppingBackOn) {
  const struct {
    int level;
    const char* step;   // walked onto, and its pick button pressed when it shows one
    bool walks_on;      // she walks on 3 m at once instead of standing there
    const char* shown;  // what the next step shows by itself
  } cases[] = {{5, "l5_milk", false, "pickBtn"},
               {8, "l8_bearDown", false, "dialog"},
               {37, "l37_greet", true, "dialog"}};
  for (const auto& c : cases) {
    testing::World w{real_content()};
    start_level(w, c.level);
    if (!shown(w, c.step)) w.by_id(c.step)->set_active(true);
    walk_onto(w, c.step);
    if (c.walks_on) {
      SceneObject* mother = w.by_id("mother");
      mother->transform().set_position(mother->transform().position() + glm::vec3(-3.0f, 0, 0));
    }
    w.run_for(0.5);
    if (click(w, "pickBtn")) w.run_for(2.5);
    w.run_for(2.0);
    EXPECT_TRUE(shown(w, c.shown)) << c.step << ": the next step did not start";
  }
}

// The mirror of the clothes shop goes with the talk that "Done" opens: walked into again it would
// open the shop screen over the rest of the level.
TEST(StoryLevels, TheShopMirrorGoesWithItsTalk) {
  testing::World w{real_content()};
  start_level(w, 10);
  for (const char* step : {"l10_bench", "l10_crossing", "l10_rack", "l10_fetch", "l10_changing"}) {
    ASSERT_TRUE(shown(w, step)) << step;
    walk_onto(w, step);
    w.run_for(1.5);
    if (click(w, "pickBtn")) w.run_for(2.5);
    if (shown(w, "dialog")) read_talk(w);
  }
  walk_onto(w, "l10_mirror");
  w.run_for(2.0);
  ASSERT_TRUE(shown(w, "shopCanvas"));
  ASSERT_TRUE(click(w, "shopDone"));
  w.step();
  read_talk(w);
  EXPECT_FALSE(shown(w, "l10_mirror"));
  EXPECT_TRUE(shown(w, "l10_counter"));
}

// Where a level starts, its first ring is in the picture: not far off the way she and the
// follow camera face and with nothing solid on the line from her eyes to it. Level 8 started
// facing the front door, with the staircase's wall between her and the living room; level 23
// started in the kitchen, walls away from the living room's arch; level 0, whose tutorial comes
// first, stands her where the scene puts her.
TEST(StoryLevels, TheFirstRingIsInSightFromTheStart) {
  const struct {
    int level;
    const char* ring;
  } cases[] = {{0, "l0_stairs"},     {1, "l1_cook"},     {2, "l2_toy0"},     {3, "l3_basket"},
               {4, "l4_toDoor"},     {5, "l5_bag"},      {8, "l8_bedtime"},  {9, "l9_gate"},
               {10, "l10_bench"},    {11, "l11_stairs"}, {14, "l14_kennel"}, {16, "l16_bowl"},
               {19, "l19_lemonade"}, {22, "l22_pitch"},  {23, "l23_arch"},   {30, "l30_path"},
               {35, "l35_son"},      {37, "l37_greet"}};
  for (const auto& c : cases) {
    testing::World w{real_content()};
    if (c.level == 0) {
      w.prefs().set_int("Level", 0);
      ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
      w.run_for(3.0);
    } else {
      start_level(w, c.level);
    }
    const SceneObject& her = *w.by_id("mother");
    const glm::vec3 eyes = her.transform().position() + glm::vec3(0.0f, 1.6f, 0.0f);
    const glm::vec3 ring = w.by_id(c.ring)->transform().position();
    const glm::vec2 to = glm::normalize(glm::vec2(ring.x - eyes.x, ring.z - eyes.z));
    for (const char* who : {"mother", "mainCam"}) {
      const glm::vec3 f = w.by_id(who)->transform().forward();
      const glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z));
      EXPECT_GT(glm::dot(to, ahead), std::cos(glm::radians(45.0f)))
          << c.ring << " is not ahead of " << who;
    }
    const auto hit = w.runtime().service<Physics>().line_cast_ignoring(her, eyes, ring);
    EXPECT_FALSE(hit) << c.ring << " is hidden behind " << hit->collider->object().name();
  }
}

// The garden door of level 4 offers "Open" wherever she stands in front of its leaf: a step
// back, right up against it and in the doorway itself (the leaf does not stop her, and the
// inside volume stopped 0.4 m short of it, so there the button went away), and the press takes
// her through from the side she is on. Beside the doorway, in front of the wall, it does not.
TEST(StoryLevels, TheGardenDoorOffersOpenWhereverSheStandsInFrontOfItsLeaf) {
  const struct {
    float x, z;        // from the middle of the doorway; +z is the garden
    const char* mark;  // the side's mark the press would use; nullptr: no button
  } cases[] = {{0.0f, -1.4f, "l4_door/insideMark"},
               {0.0f, -0.45f, "l4_door/insideMark"},
               {-0.55f, -0.45f, "l4_door/insideMark"},
               {0.55f, -0.45f, "l4_door/insideMark"},
               {0.0f, 0.0f, "l4_door/insideMark"},
               {0.3f, 0.1f, "l4_door/insideMark"},
               {0.0f, 0.5f, "l4_door/outsideMark"},
               {0.0f, 1.4f, "l4_door/outsideMark"},
               {0.0f, -2.2f, nullptr},
               {1.3f, -0.45f, nullptr}};
  testing::World w{real_content()};
  start_level(w, 4);
  SceneObject* her = w.by_id("mother");
  const glm::vec3 door = w.by_id("l4_door")->transform().position();
  const DoorManager& manager = *w.component<DoorManager>("l4_door/manager");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    her->transform().set_position(glm::vec3(3.0f, 0.2f, 9.0f));  // away from the door first
    w.run_for(0.3);
    ASSERT_FALSE(shown(w, "l4_doorBtn"));
    const float ground = c.z > 0.0f ? 0.05f : 0.2f;
    her->transform().set_position(glm::vec3(door.x + c.x, ground, door.z + c.z));
    w.run_for(0.3);
    EXPECT_EQ(shown(w, "l4_doorBtn"), c.mark != nullptr);
    if (c.mark) {
      EXPECT_EQ(manager.DoorOpenPosition.try_get(), w.by_id(c.mark));
    }
  }
}

// Every ball on the living-room floor in level 2 is the toy to tidy: a second football lying
// there as decoration looked like a fourth toy that no step would take.
TEST(StoryLevels, TheOnlyBallOnTheLivingRoomFloorIsTheToyToTidy) {
  testing::World w{real_content()};
  start_level(w, 2);
  std::vector<std::string> balls;
  for (const MeshRenderer* r : w.scene().find_all<MeshRenderer>()) {
    const Transform& t = r->object().transform();
    auto floor_ball = [&](int slot, const glm::vec3& local) {
      const glm::vec3 p = t.transform_point(local);
      if (r->material_at(slot).name == "world_football" && p.x < -2.0f && p.y < 1.0f &&
          p.z > 0.0f && p.z < 12.0f) {
        balls.push_back(r->object().id());
      }
    };
    if (r->mesh != MeshShape::none) floor_ball(0, glm::vec3(0.0f));
    for (const MeshPart& part : r->parts) floor_ball(part.slot, part.position);
  }
  EXPECT_EQ(balls, std::vector<std::string>{"l2_toy1Item"});
}

// Walked straight up, the stairs end at the landing's back wall: the step that waits upstairs
// has to be there, not further along the landing where she never passes.
TEST(StoryLevels, TheLandingStepIsWhereTheStairsEnd) {
  testing::World w{real_content()};
  start_level(w, 8);
  w.by_id("l8_landing")->set_active(true);
  const glm::vec3 top = w.by_id("house/stairsTop")->transform().position();
  w.by_id("mother")->transform().set_position(top);
  w.run_for(0.5);
  EXPECT_FALSE(shown(w, "l8_landing"));
  EXPECT_TRUE(shown(w, "l8_read"));
}

// The count of hide and seek gives the interface back by itself when it ends: the minimap has
// to come back with the stick, or the cap's marker cannot be seen.
TEST(StoryLevels, TheMinimapComesBackAfterTheHideAndSeekCount) {
  testing::World w{real_content()};
  start_level(w, 21);
  walk_onto(w, "l21_ask");
  read_talk(w);
  ASSERT_TRUE(shown(w, "l21_count"));
  walk_onto(w, "l21_count");
  w.run_for(1.0);
  ASSERT_FALSE(shown(w, "joystick"));
  EXPECT_FALSE(w.component<AnimationController>("map")->get_bool("show"));
  w.run_for(20.0);
  ASSERT_TRUE(shown(w, "joystick"));
  EXPECT_TRUE(w.component<AnimationController>("map")->get_bool("show"));
}

}  // namespace
}  // namespace hollyfen
