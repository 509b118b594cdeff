// Doors that open by themselves: the swing door that stays open, the sliding door and the shop
// door that are open while someone stands at them.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/doors/close_door.h"
#include "game/doors/open_door.h"
#include "game/doors/shopping_door.h"
#include "platform/anim/animation_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::World;

// One controller per kind of door, each bool tied to a pose of the leaf. The tests read the bools
// and not the leaf's position, so the bool names must match what the door components set.
json leaves() {
  return json::parse(R"({ "controllers": {
    "door": { "bools": { "Oopen": { "pose": { "rotation": [0, 90, 0], "seconds": 0.5 } },
                         "Iopen": { "pose": { "rotation": [0, -90, 0], "seconds": 0.5 } } } },
    "sliding_door": { "bools": { "Slide": { "pose": { "position": [1.2, 0, 0], "seconds": 0.4 } } } },
    "shop_door": { "bools": { "OpenDoor": { "pose": { "rotation": [0, 80, 0], "seconds": 0.4 } } } } } })");
}

// Three doors along x, each a volume in front of a leaf. The player comes before the family
// member in the file, so in one physics step the player's contact is reported first.
std::string street(bool door_in = false) {
  // The volumes are 3 m wide and 1 m deep, at x 0, 20 and -20. The characters wait at z -6, clear
  // of them all. The objects to be enabled start inactive and those to be disabled start active,
  // so applying a list always shows. The stranger has no tag, which is what sets it apart from the
  // other two.
  json s = json::parse(R"({ "objects": [
    { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "size": [80, 1, 20] } ] },
    { "id": "player", "name": "Mother", "tag": "Player", "transform": { "position": [0, 0, -6] },
      "components": [ { "type": "CharacterMover" } ] },
    { "id": "walker", "name": "Son", "tag": "OtherPlayers", "transform": { "position": [3, 0, -6] },
      "components": [ { "type": "CharacterMover" } ] },
    { "id": "stranger", "name": "Dog", "transform": { "position": [6, 0, -6] },
      "components": [ { "type": "CharacterMover" } ] },
    { "id": "room", "name": "Room", "active": false },
    { "id": "street", "name": "Street" },
    { "id": "shopInside", "name": "ShopInside", "active": false },
    { "id": "shopSign", "name": "ShopSign" },
    { "id": "swing", "name": "SwingDoor", "transform": { "position": [0, 1, 1] },
      "components": [ { "type": "AnimationController", "controller": "door" } ] },
    { "id": "swingVol", "name": "SwingVolume", "transform": { "position": [0, 1, 0] },
      "components": [ { "type": "BoxCollider", "size": [3, 2, 1], "isTrigger": true },
                      { "type": "OpenDoor", "Door": "@swing", "EnableObj": ["@room"],
                        "DisableObj": ["@street"] } ] },
    { "id": "slider", "name": "SlidingDoor", "transform": { "position": [20, 1, 1] },
      "components": [ { "type": "AnimationController", "controller": "sliding_door" } ] },
    { "id": "slideVol", "name": "SlideVolume", "transform": { "position": [20, 1, 0] },
      "components": [ { "type": "BoxCollider", "size": [3, 2, 1], "isTrigger": true },
                      { "type": "CloseDoor", "Door": "@slider", "EnableObj": ["@shopInside"],
                        "DisableObj": ["@shopSign"] } ] },
    { "id": "shop", "name": "ShopDoor", "transform": { "position": [-20, 1, 1] },
      "components": [ { "type": "AnimationController", "controller": "shop_door" } ] },
    { "id": "shopVol", "name": "ShopVolume", "transform": { "position": [-20, 1, 0] },
      "components": [ { "type": "BoxCollider", "size": [3, 2, 1], "isTrigger": true },
                      { "type": "ShoppingDoor", "Door": "@shop" } ] } ] })");
  // Reaches the OpenDoor of swingVol by position: tenth object, second component. Adding or moving
  // an object above it means changing this index.
  s["objects"][9]["components"][1]["DoorIn"] = door_in;
  return s.dump();
}

struct Street {
  World w;
  explicit Street(bool door_in = false) {
    // The scene names its controllers, so they are supplied before it is loaded.
    w.set_assets(leaves());
    EXPECT_TRUE(w.load(street(door_in))) << w.error_text();
    w.step();
  }
  // Moves the character at once, without walking it there, then runs frames so that a physics step
  // can report the entry or the exit. One physics step takes one or two frames, so three are
  // enough.
  void put(const char* id, glm::vec3 at, int frames = 3) {
    w.by_id(id)->transform().set_position(at);
    w.step(frames);
  }
  bool bool_of(const char* door, const char* name) {
    return w.component<AnimationController>(door)->get_bool(name);
  }
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
};

TEST(OpenDoor, ThePlayerOpensItWithTheSideItFacesSwitchesTheRoomsAndItStaysOpen) {
  // DoorIn picks which of the two bools is set. Checking that the other stays false rules out a
  // door that sets both.
  for (const bool door_in : {false, true}) {
    SCOPED_TRACE(door_in);
    Street s(door_in);
    const char* opens = door_in ? "Iopen" : "Oopen";
    const char* other = door_in ? "Oopen" : "Iopen";
    s.put("player", {0, 0, 0});
    EXPECT_TRUE(s.bool_of("swing", opens));
    EXPECT_FALSE(s.bool_of("swing", other));
    EXPECT_TRUE(s.on("room"));
    EXPECT_FALSE(s.on("street"));
    s.put("player", {0, 0, -6});
    // Long enough for the leaf's 0.5 s pose to finish and for a late closing to show.
    s.w.run_for(2.0);
    EXPECT_TRUE(s.bool_of("swing", opens)) << "nothing closes it again";
  }
}

TEST(OpenDoor, AFamilyMemberOpensItWithoutSwitchingTheRoomsAndOthersDoNothing) {
  Street s;
  s.put("stranger", {0, 0, 0});
  EXPECT_FALSE(s.bool_of("swing", "Oopen"));
  // The stranger is still in the volume, so the walker is placed 0.8 m to the side, well within
  // the 1.5 m half width.
  s.put("walker", {0.8f, 0, 0});
  EXPECT_TRUE(s.bool_of("swing", "Oopen"));
  // A family member gets the door open, but only the player's contact applies the two lists.
  EXPECT_FALSE(s.on("room"));
  EXPECT_TRUE(s.on("street"));
}

TEST(CloseDoor, StandingThereKeepsItOpenAndReappliesTheListsEveryPhysicsStep) {
  Street s;
  s.put("player", {20, 0, 0});
  EXPECT_TRUE(s.bool_of("slider", "Slide"));
  EXPECT_TRUE(s.on("shopInside"));
  EXPECT_FALSE(s.on("shopSign"));
  // Something else of the level switches them back meanwhile: they are switched again.
  s.w.by_id("shopInside")->set_active(false);
  s.w.by_id("shopSign")->set_active(true);
  // Nobody enters or leaves here; the player merely stays. The lists therefore come back from the
  // contact that lasts, not from a new entry.
  s.w.step(2);
  EXPECT_TRUE(s.on("shopInside"));
  EXPECT_FALSE(s.on("shopSign"));
  s.put("player", {20, 0, -6});
  EXPECT_FALSE(s.bool_of("slider", "Slide"));
  EXPECT_TRUE(s.on("shopInside")) << "leaving does not undo the lists";
}

// The lists belong to the player alone, as with the swing door, but this door closes again when
// the family member leaves.
TEST(CloseDoor, AFamilyMemberOpensItOnlyWhileStandingThereAndSwitchesNothing) {
  Street s;
  s.w.by_id("shopSign")->set_active(true);
  s.put("walker", {20, 0, 0});
  EXPECT_TRUE(s.bool_of("slider", "Slide"));
  EXPECT_FALSE(s.on("shopInside"));
  EXPECT_TRUE(s.on("shopSign"));
  s.put("walker", {20, 0, -6});
  EXPECT_FALSE(s.bool_of("slider", "Slide"));
  // The walker is gone by now, so the closed door is down to the stranger being ignored.
  s.put("stranger", {20, 0, 0});
  EXPECT_FALSE(s.bool_of("slider", "Slide"));
}

// With the player and a family member at the door, the family member leaving closes it until
// the player's next physics step opens it again; the player leaving closes it for good.
TEST(SelfOpeningDoors, OneOfTwoCharactersLeavingClosesTheDoorForOneStepOnly) {
  struct Case {
    const char* door;
    const char* bool_name;
    float x;
  };
  // Both kinds of door run through the same steps, so they must agree on what happens when one of
  // two characters leaves.
  for (const Case c : {Case{"slider", "Slide", 20}, Case{"shop", "OpenDoor", -20}}) {
    SCOPED_TRACE(c.door);
    Street s;
    // 0.7 m to either side of the centre puts both inside the volume, which reaches 1.5 m each
    // way, and 1.4 m apart from each other.
    s.put("player", {c.x - 0.7f, 0, 0});
    s.put("walker", {c.x + 0.7f, 0, 0});
    ASSERT_TRUE(s.bool_of(c.door, c.bool_name));

    // Moved directly instead of with put, whose three frames would run past the short closing
    // before it could be recorded.
    s.w.by_id("walker")->transform().set_position({c.x + 0.7f, 0, -6});
    std::vector<bool> seen;
    for (int i = 0; i < 6; ++i) {
      s.w.step();
      // One sample a frame, so the list holds the closing and the reopening in order.
      seen.push_back(s.bool_of(c.door, c.bool_name));
    }
    EXPECT_FALSE(seen.front()) << "closed right after the family member left";
    EXPECT_TRUE(seen.back()) << "open again while the player stands there";
    int closed = 0;
    for (const bool open : seen) closed += open ? 0 : 1;
    // The last sample is open and the first closed, so this bounds the length of the gap. A door
    // that reopened only after several physics steps would fail here.
    EXPECT_LE(closed, 2) << "closed for one physics step (one or two frames at 60 fps)";

    s.put("player", {c.x - 0.7f, 0, -6});
    // With nobody left whose contact could reopen it, the door has to stay closed beyond the
    // one-step gap seen above.
    s.w.step(5);
    EXPECT_FALSE(s.bool_of(c.door, c.bool_name));
  }
}

TEST(ShoppingDoor, OpensForThePlayerAndFamilyOnlyWhileTheyStand) {
  Street s;
  s.put("stranger", {-20, 0, 0});
  EXPECT_FALSE(s.bool_of("shop", "OpenDoor"));
  // Half a metre off the centre, because the stranger still stands there.
  s.put("walker", {-20.5f, 0, 0});
  EXPECT_TRUE(s.bool_of("shop", "OpenDoor"));
  s.put("walker", {-20, 0, -6});
  // The stranger is in the volume all along, so this also shows that an untagged character does
  // not hold the door open.
  EXPECT_FALSE(s.bool_of("shop", "OpenDoor"));
  s.put("player", {-20.5f, 0, 0});
  EXPECT_TRUE(s.bool_of("shop", "OpenDoor"));
}

TEST(SelfOpeningDoors, EachNeedsItsDoor) {
  for (const char* type : {"OpenDoor", "CloseDoor", "ShoppingDoor"}) {
    SCOPED_TRACE(type);
    World w;
    // The scene is nothing but the bare component, so the missing Door is reported without any
    // collider or controller being needed. The load must fail, and the message must name both the
    // field and the type.
    EXPECT_FALSE(
        w.load(json{{"objects", {{{"id", "v"}, {"name", "V"}, {"components", {{{"type", type}}}}}}}}
                   .dump()));
    EXPECT_NE(w.error_text().find(std::string("missing required reference Door of ") + type),
              std::string::npos)
        << w.error_text();
  }
}

}  // namespace
}  // namespace hollyfen
