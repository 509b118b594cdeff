// House doors: the sides register the player with the door manager, the walk-through carries
// the player through by root motion, family members and the travelling camera open the door
// by themselves.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/characters/rpg_camera.h"
#include "game/doors/door_manager.h"
#include "game/doors/door_scene.h"
#include "game/doors/inside_door.h"
#include "game/doors/outside_door.h"
#include "platform/anim/animation_controller.h"
#include "platform/minimap/minimap.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::kWalkSpeed;
using testing::World;

json object(const std::string& id, glm::vec3 at, json components = json::array(),
            bool active = true) {
  return {{"id", id},
          {"name", id},
          {"active", active},
          {"transform", {{"position", {at.x, at.y, at.z}}}},
          {"components", std::move(components)}};
}

json volume() { return {{"type", "BoxCollider"}, {"size", {2, 2, 1}}, {"isTrigger", true}}; }

json mover(const std::string& id, const std::string& tag, glm::vec3 at) {
  json o = object(id, at, json::array({{{"type", "CharacterMover"}}}));
  o["tag"] = tag;
  return o;
}

// A doorway at z = 10 with the leaf in it. The outside volume spans z 8.5..9.5 with its marker
// at 8.8 facing in (+Z); the inside volume spans 10.5..11.5 with its marker at 11.2 facing out.
// A walk of 1.5 s at 1.2 m/s from either marker ends in the other side's volume. Going in
// shows the hall and hides the garden; going out does the opposite.
GameplayScene house_door() {
  GameplayScene g;
  g.add(object("leaf", {2, 1, 10},
               json::array({{{"type", "AnimationController"}, {"controller", "door"}}})));
  g.add(object("outside", {2, 1, 9},
               json::array({volume(),
                            {{"type", "OutsideDoor"},
                             {"Enables", {"@hall"}},
                             {"Disables", {"@garden"}},
                             {"DoorAnim", "@leaf"},
                             {"ObjPosition", "@outMark"},
                             {"DM", "@dm"}}})));
  g.add(object("outMark", {2, 0, 8.8f}));
  g.add(object("inside", {2, 1, 11},
               json::array({volume(),
                            {{"type", "InsideDoor"},
                             {"Enables", {"@garden"}},
                             {"Disables", {"@hall"}},
                             {"DoorAnim", "@leaf"},
                             {"ObjPosition", "@inMark"},
                             {"DM", "@dm"}}})));
  json in_mark = object("inMark", {2, 0, 11.2f});
  in_mark["transform"]["rotation"] = {0, 180, 0};
  g.add(in_mark);
  g.add(object("hall", {2, 0, 14}, json::array(), false));
  g.add(object("garden", {2, 0, 4}));
  g.add(object(
      "dm", {0, 0, 0},
      json::array(
          {{{"type", "DoorManager"}, {"outsideDoorOpenButton", "@openBtn"}, {"GM", "@gm"}}})));
  json button = object(
      "openBtn", {0, 0, 0},
      json::array(
          {{{"type", "Button"}, {"onClick", json::array({{{"call", "@dm.OpenDoorProccess"}}})}}}),
      false);
  button["parent"] = "@hud";
  g.add(button);
  return g;
}

// Level 2: the mother is the player and the minimap follows her.
struct HouseDoor {
  World w;
  DoorManager* dm = nullptr;
  SceneObject* mother = nullptr;
  AnimationController* leaf = nullptr;
  AnimationController* body = nullptr;

  explicit HouseDoor(GameplayScene scene = house_door()) {
    EXPECT_TRUE(testing::load_with_doors(w, scene, 2)) << w.error_text();
    w.step();
    dm = w.component<DoorManager>("dm");
    mother = w.by_id("mother");
    leaf = w.component<AnimationController>("leaf");
    body = w.component<AnimationController>("mother");
  }
  void put(const char* id, glm::vec3 at, int frames = 3) {
    w.by_id(id)->transform().set_position(at);
    w.step(frames);
  }
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
  bool press() { return w.runtime().service<Ui>().click(*w.by_id("openBtn")); }
  bool hears(const char* side) { return w.component<BoxCollider>(side)->enabled(); }
  bool moves_by_stick() {
    return w.component<PlayerMove>("mother")->enabled() &&
           w.component<PlayerInputControllerC>("mother")->enabled() &&
           w.component<PlayerAnimationC>("mother")->enabled();
  }
  float orbit() { return w.component<RPGCamera>("mainCam")->xSpeed; }
  bool faults() { return w.log().contains("fault in"); }
};

TEST(HouseDoor, ThePlayerInAVolumeRegistersThatSideAndLeavingWithdrawsTheButton) {
  HouseDoor d;
  d.w.component<OutsideDoor>("outside")->Player = d.mother;  // as a scene would set it
  EXPECT_FALSE(d.on("openBtn"));

  d.put("mother", {2, 0, 9});
  EXPECT_TRUE(d.on("openBtn"));
  EXPECT_EQ(d.dm->Player, d.mother);
  EXPECT_EQ(d.dm->DoorAnim, d.leaf);
  EXPECT_EQ(d.dm->DoorOpenPosition, d.w.by_id("outMark"));
  EXPECT_EQ(d.dm->DoorCollider, d.w.by_id("outside"));

  d.put("mother", {2, 0, 5});
  EXPECT_FALSE(d.on("openBtn"));
  EXPECT_FALSE(d.dm->DoorAnim);
  EXPECT_FALSE(d.dm->DoorOpenPosition);
  EXPECT_EQ(d.dm->Player, d.mother);                    // kept
  EXPECT_EQ(d.dm->DoorCollider, d.w.by_id("outside"));  // kept
  EXPECT_FALSE(d.w.component<OutsideDoor>("outside")->Player);

  // Away from every volume the button cannot be pressed, so no walk-through starts.
  EXPECT_FALSE(d.press());
  d.w.step();
  EXPECT_TRUE(d.on("joystick"));
  EXPECT_FALSE(d.body->applyRootMotion);
  EXPECT_TRUE(d.moves_by_stick());
}

TEST(HouseDoor, OnlyThePlayerRegistersAndOnlyFamilyAndTheCameraOpenByThemselves) {
  GameplayScene g = house_door();
  g.add(mover("stranger", "Untagged", {8, 0, 9}));
  HouseDoor d(g);
  d.put("stranger", {2, 0, 9});
  EXPECT_FALSE(d.on("openBtn"));
  EXPECT_FALSE(d.dm->DoorCollider);
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.on("hall"));
}

TEST(HouseDoor, WalkThroughFromOutsideOpensWithOopenAndGivesControlsBackAfterOneAndAHalfSeconds) {
  HouseDoor d;
  d.put("mother", {2, 0, 9});
  EXPECT_EQ(d.orbit(), 250.0f);
  ASSERT_TRUE(d.press());

  // At once: no stick, no orbit, no movement components; on the marker, walking by animation.
  EXPECT_FALSE(d.on("joystick"));
  EXPECT_FALSE(d.on("openBtn"));
  EXPECT_FALSE(d.hears("outside"));
  EXPECT_TRUE(d.body->applyRootMotion);
  EXPECT_TRUE(d.body->get_bool("walk"));
  EXPECT_FALSE(d.w.component<PlayerMove>("mother")->enabled());
  EXPECT_FALSE(d.w.component<PlayerInputControllerC>("mother")->enabled());
  EXPECT_FALSE(d.w.component<PlayerAnimationC>("mother")->enabled());
  const Transform& at = d.mother->transform();
  EXPECT_NEAR(glm::distance(at.position(), glm::vec3(2, 0, 8.8f)), 0.0f, 1e-4f);
  EXPECT_NEAR(at.euler_angles().y, 0.0f, 0.01f);  // the marker's heading, not her own 2 degrees
  EXPECT_EQ(d.orbit(), 0.0f);
  EXPECT_TRUE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.leaf->get_bool("Iopen"));
  EXPECT_TRUE(d.on("hall"));
  EXPECT_FALSE(d.on("garden"));

  d.w.run_for(1.4);
  EXPECT_TRUE(d.body->applyRootMotion);
  EXPECT_FALSE(d.on("joystick"));
  EXPECT_TRUE(d.leaf->get_bool("Oopen"));
  EXPECT_GT(at.position().z, 10.0f) << "the walk animation carried her through the doorway";

  d.w.run_for(0.15);
  EXPECT_TRUE(d.on("joystick"));
  EXPECT_EQ(d.body->current_state(), "Idle");
  EXPECT_FALSE(d.body->applyRootMotion);
  EXPECT_FALSE(d.body->get_bool("walk"));
  EXPECT_TRUE(d.moves_by_stick());
  EXPECT_EQ(d.orbit(), 120.0f);
  EXPECT_TRUE(d.hears("outside"));
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_NEAR(at.position().z, 8.8f + 1.5f * kWalkSpeed, 0.05f);
  EXPECT_NEAR(at.position().x, 2.0f, 1e-3f);

  // She now stands in the inside volume: the way back is offered, and it opens with "Iopen".
  d.w.step(3);
  EXPECT_TRUE(d.on("openBtn"));
  EXPECT_EQ(d.dm->DoorCollider, d.w.by_id("inside"));
  ASSERT_TRUE(d.press());
  EXPECT_TRUE(d.leaf->get_bool("Iopen"));
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.hears("inside"));
  EXPECT_TRUE(d.on("garden"));
  EXPECT_FALSE(d.on("hall"));
  EXPECT_TRUE(d.w.log().contains("Enable"));
  d.w.run_for(1.6);
  EXPECT_FALSE(d.leaf->get_bool("Iopen"));
  EXPECT_TRUE(d.hears("inside"));
  EXPECT_NEAR(at.position().z, 11.2f - 1.5f * kWalkSpeed, 0.05f);
  EXPECT_EQ(d.orbit(), 120.0f);
  EXPECT_FALSE(d.faults()) << d.w.log().texts().back();
}

// On the way through, the player walks into the far side's volume, which registers that side;
// walking on out of it withdraws the leaf from the manager. Either way the walk's end must
// close the leaf it opened and wake the side it started from.
TEST(HouseDoor, TheFarSideMetOnTheWayDoesNotLeaveTheDoorOpenOrItsSideDeaf) {
  struct Case {
    float animation_speed;
    bool ends_in_far_volume;
  };
  for (const Case c : {Case{1.0f, true}, Case{2.0f, false}}) {
    SCOPED_TRACE(c.animation_speed);
    HouseDoor d;
    d.put("mother", {2, 0, 9});
    ASSERT_TRUE(d.press());
    d.body->speed = c.animation_speed;
    d.w.run_for(1.6);
    EXPECT_FALSE(d.leaf->get_bool("Oopen"));
    EXPECT_TRUE(d.hears("outside"));
    EXPECT_TRUE(d.hears("inside"));
    EXPECT_TRUE(d.on("joystick"));
    EXPECT_TRUE(d.moves_by_stick());
    EXPECT_EQ(d.on("openBtn"), c.ends_in_far_volume);
    EXPECT_FALSE(d.faults()) << d.w.log().texts().back();

    // And the outside can be used again.
    d.put("mother", {2, 0, 9});
    EXPECT_TRUE(d.on("openBtn"));
    EXPECT_EQ(d.dm->DoorCollider, d.w.by_id("outside"));
  }
}

// The far side shows the button again before the walk is over; pressing it at once walks the
// player back. Each walk's end still closes the leaf its own walk opened.
TEST(HouseDoor, PressingAgainOnTheWayThroughLeavesBothSidesWorkingWhenAllIsDone) {
  HouseDoor d;
  d.put("mother", {2, 0, 9});
  ASSERT_TRUE(d.press());
  double walked = 0.0;
  while (!d.on("openBtn") && walked < 1.5) {
    d.w.step();
    walked += 1.0 / 60.0;
  }
  ASSERT_LT(walked, 1.45) << "the far side is reached during the walk";
  ASSERT_TRUE(d.press());
  EXPECT_TRUE(d.leaf->get_bool("Iopen"));
  d.w.run_for(3.0);
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.leaf->get_bool("Iopen"));
  EXPECT_TRUE(d.hears("outside"));
  EXPECT_TRUE(d.hears("inside"));
  EXPECT_TRUE(d.on("joystick"));
  EXPECT_TRUE(d.moves_by_stick());
  EXPECT_FALSE(d.body->applyRootMotion);
  EXPECT_FALSE(d.faults());
}

TEST(HouseDoor, AWalkThroughOfSomeoneTheMinimapDoesNotFollowLeavesTheRoomsAsTheyAre) {
  HouseDoor d;
  d.w.component<Minimap>("map")->follow(d.w.by_id("car")->transform());
  d.put("mother", {2, 0, 9});
  ASSERT_TRUE(d.press());
  EXPECT_TRUE(d.body->applyRootMotion);
  EXPECT_TRUE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.on("hall"));
  EXPECT_TRUE(d.on("garden"));
  d.w.run_for(1.6);
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_TRUE(d.moves_by_stick());
}

TEST(HouseDoor, FamilyMembersOpenItEvenWithThePlayerThereAndItClosesFourSecondsAfterTheFirst) {
  HouseDoor d;
  d.put("mother", {2, 0, 9});
  d.put("son", {1.5f, 0, 9}, 1);
  EXPECT_TRUE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.on("hall")) << "family members switch no rooms";
  d.w.run_for(2.0);
  d.put("father", {2.5f, 0, 9}, 1);
  d.w.run_for(1.8);
  EXPECT_TRUE(d.leaf->get_bool("Oopen"));
  d.w.run_for(0.25);
  EXPECT_FALSE(d.leaf->get_bool("Oopen")) << "closed 4 s after the son came, whoever came since";
  EXPECT_TRUE(d.on("openBtn")) << "the player is still registered";
  d.w.run_for(2.0);
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.faults());
}

// A side switched off meanwhile (a walk-through switches off the side it went through) hears
// again when the door closes behind a family member.
TEST(HouseDoor, TheDoorClosingBehindAFamilyMemberSwitchesItsSideBackOn) {
  HouseDoor d;
  d.put("son", {1.5f, 0, 9}, 1);
  ASSERT_TRUE(d.leaf->get_bool("Oopen"));
  d.w.component<BoxCollider>("outside")->set_enabled(false);
  d.put("son", {1.5f, 0, 4}, 1);  // he walks on
  d.w.run_for(3.9);
  EXPECT_FALSE(d.hears("outside"));
  d.w.run_for(0.2);
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_TRUE(d.hears("outside"));
  EXPECT_TRUE(d.hears("inside"));
}

TEST(HouseDoor, TheTravellingCameraOpensSwitchesOnTheSidesListAndClosesThreeSecondsLater) {
  GameplayScene g = house_door();
  g.add(mover("tcam", "TCam", {8, 0, 11}));
  HouseDoor d(g);
  d.w.component<Minimap>("map")->follow(d.w.by_id("car")->transform());  // no test for it
  d.w.by_id("garden")->set_active(false);
  d.put("tcam", {2, 0, 11}, 1);
  EXPECT_TRUE(d.leaf->get_bool("Iopen"));
  EXPECT_TRUE(d.on("garden"));
  EXPECT_FALSE(d.on("hall")) << "the hall is not switched off";
  d.put("tcam", {8, 0, 11}, 1);
  d.w.run_for(2.5);
  EXPECT_TRUE(d.leaf->get_bool("Iopen"));
  d.w.run_for(0.6);
  EXPECT_FALSE(d.leaf->get_bool("Iopen"));
}

TEST(HouseDoor, ADoorWhoseLeafIsGoneLogsTheFaultAndTheGameGoesOn) {
  HouseDoor d;
  d.w.scene().destroy(*d.w.by_id("leaf"));
  d.w.step();
  d.put("son", {1.5f, 0, 9}, 1);
  EXPECT_TRUE(d.w.log().contains("fault in OutsideDoor.on_trigger_enter at /outside"))
      << d.w.log().texts().back();
  d.put("mother", {2, 0, 9});
  EXPECT_TRUE(d.on("openBtn"));
}

TEST(OutsideDoor, ItsDirectWalkThroughUsesItsOwnPlayerAndLeavesStickAndButtonAlone) {
  GameplayScene g = house_door();
  g.component("dm", "DoorManager")["Player"] = "@mother";
  HouseDoor d(g);
  auto* side = d.w.component<OutsideDoor>("outside");

  side->OpenDoorProccess();  // no Player: nothing
  d.w.step();
  EXPECT_TRUE(d.hears("outside"));
  EXPECT_FALSE(d.body->applyRootMotion);
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));

  side->Player = d.mother;
  side->OpenDoorProccess();
  EXPECT_FALSE(d.hears("outside"));
  EXPECT_TRUE(d.body->applyRootMotion);
  EXPECT_TRUE(d.body->get_bool("walk"));
  EXPECT_FALSE(d.moves_by_stick());
  EXPECT_NEAR(glm::distance(d.mother->transform().position(), glm::vec3(2, 0, 8.8f)), 0.0f, 1e-4f);
  EXPECT_EQ(d.orbit(), 0.0f);
  EXPECT_TRUE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.on("hall")) << "the rooms switch 0.2 s into the walk";
  d.w.run_for(0.25);
  EXPECT_TRUE(d.on("hall"));
  EXPECT_FALSE(d.on("garden"));
  EXPECT_TRUE(d.on("joystick"));

  d.w.run_for(1.7);
  EXPECT_TRUE(d.body->applyRootMotion);
  d.w.run_for(0.1);
  EXPECT_FALSE(d.body->applyRootMotion);
  EXPECT_FALSE(d.body->get_bool("walk"));
  EXPECT_TRUE(d.moves_by_stick());
  EXPECT_EQ(d.orbit(), 120.0f);
  EXPECT_TRUE(d.hears("outside"));
  EXPECT_FALSE(d.leaf->get_bool("Oopen"));
  EXPECT_FALSE(d.faults());
}

TEST(HouseDoor, ASideNeedsItsManagerLeafAndMarker) {
  for (const char* field : {"DM", "DoorAnim", "ObjPosition"}) {
    SCOPED_TRACE(field);
    GameplayScene g = house_door();
    g.component("inside", "InsideDoor").erase(field);
    World w;
    EXPECT_FALSE(testing::load_with_doors(w, g, 2));
    EXPECT_NE(
        w.error_text().find(std::string("missing required reference ") + field + " of InsideDoor"),
        std::string::npos)
        << w.error_text();
  }
  GameplayScene g = house_door();
  g.component("dm", "DoorManager").erase("GM");
  World w;
  EXPECT_FALSE(testing::load_with_doors(w, g, 2));
  EXPECT_NE(w.error_text().find("missing required reference GM of DoorManager"), std::string::npos)
      << w.error_text();
}

}  // namespace
}  // namespace hollyfen
