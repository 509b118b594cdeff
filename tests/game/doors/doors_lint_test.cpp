// What `hollyfen lint` says about doors and seats that cannot work as placed.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/doors/door_scene.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

struct LintCase {
  const char* what;
  // An object's place in this text decides the number in the expected pointers. The first is
  // /objects/0, so adding one at the front shifts them all.
  const char* objects;                // the scene's objects, without the surrounding array
  std::vector<std::string> problems;  // each found in the report, in any order
};

// The objects are wrapped into a whole scene, and the problems are joined one per line, each as
// its pointer, a colon and the message.
std::string report(World& w, const char* objects) {
  std::string all;
  for (const auto& p : w.lint(std::string(R"({ "objects": [)") + objects + "] }"))
    all += p.str() + "\n";
  return all;
}

TEST(DoorsLint, ReportsDoorsAndSeatsThatCannotWork) {
  // In the first case the outside collider is there but is no trigger, while the inside has no
  // collider; both get the same message. The outside side is object 4, and its door follows the
  // collider as component 1, hence /objects/4/components/1. In the last case the son has an
  // AnimationController, yet the expected message still names it beside PlayerMove.
  const std::vector<LintCase> cases = {
      {"a side without its own trigger volume",
       R"({ "id": "leaf", "name": "Leaf", "components": [ { "type": "AnimationController" } ] },
          { "id": "mark", "name": "Mark" },
          { "id": "dm", "name": "DM", "components": [ { "type": "DoorManager", "outsideDoorOpenButton": "@mark", "GM": "@gm" } ] },
          { "id": "gm", "name": "GM" },
          { "id": "out", "name": "Out", "components": [ { "type": "BoxCollider" },
            { "type": "OutsideDoor", "DoorAnim": "@leaf", "ObjPosition": "@mark", "DM": "@dm" } ] },
          { "id": "in", "name": "In", "components": [
            { "type": "InsideDoor", "DoorAnim": "@leaf", "ObjPosition": "@mark", "DM": "@dm" } ] })",
       {"/objects/4/components/1: OutsideDoor needs a BoxCollider trigger volume",
        "/objects/5/components/0: InsideDoor needs a BoxCollider trigger volume"}},
      {"self-opening doors on objects that cannot be animated",
       R"({ "id": "door", "name": "Door" },
          { "id": "v", "name": "V", "components": [ { "type": "OpenDoor", "Door": "@door" },
            { "type": "CloseDoor", "Door": "@door" }, { "type": "ShoppingDoor", "Door": "@door" } ] })",
       {"/objects/1/components/0/Door: the door needs an AnimationController",
        "/objects/1/components/1/Door: the door needs an AnimationController",
        "/objects/1/components/2/Door: the door needs an AnimationController"}},
      {"a seat whose chair cannot slide and whose walker cannot walk",
       R"({ "id": "chair", "name": "Chair" },
          { "id": "mark", "name": "Mark" },
          { "id": "son", "name": "Son", "components": [ { "type": "AnimationController" } ] },
          { "id": "seat", "name": "Seat", "components": [ { "type": "SitHere", "Chair": "@chair",
            "SittingPosition": "@mark", "Player": "@son" } ] })",
       {"/objects/3/components/0/Chair: the chair needs a ChairBack",
        "/objects/3/components/0/Player: the seated character needs an AnimationController, "
        "PlayerMove",
        "/objects/3/components/0/Player: a family member who walks to the seat needs a NavAgent "
        "and a NavMeshTest"}},
  };
  for (const LintCase& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    const std::string all = report(w, c.objects);
    // Only the listed problems are looked for. These scenes are cut down to a few objects, and
    // other problems in the report do not fail the case.
    for (const std::string& p : c.problems)
      EXPECT_NE(all.find(p), std::string::npos) << p << "\n" << all;
  }
}

TEST(DoorsLint, ADoorAndASeatAsTheGameNeedsThemAreClean) {
  // The objects gm, joystick and mother are not added below; they come with the gameplay scene.
  GameplayScene g;
  g.add(json::parse(R"({ "id": "leaf", "name": "Leaf",
    "components": [ { "type": "AnimationController", "controller": "door" } ] })"));
  g.add(json::parse(R"({ "id": "mark", "name": "Mark" })"));
  g.add(json::parse(R"({ "id": "dm", "name": "DM", "components": [
    { "type": "DoorManager", "outsideDoorOpenButton": "@joystick", "GM": "@gm" } ] })"));
  g.add(json::parse(R"({ "id": "out", "name": "Out", "components": [
    { "type": "BoxCollider", "isTrigger": true },
    { "type": "OutsideDoor", "DoorAnim": "@leaf", "ObjPosition": "@mark", "DM": "@dm" } ] })"));
  // The ChairBack is disabled and still counts: lint asks for the component, not for it to be
  // enabled.
  g.add(json::parse(R"({ "id": "chair", "name": "Chair",
    "components": [ { "type": "ChairBack", "enabled": false } ] })"));
  g.add(json::parse(R"({ "id": "seat", "name": "Seat", "components": [ { "type": "SitHere",
    "Chair": "@chair", "SittingPosition": "@mark", "Player": "@mother", "PlayerSit": true } ] })"));
  World w;
  // The leaf's controller, door, is added by door_assets(), so the plain fixture assets would not
  // do here.
  w.set_assets(testing::door_assets());
  std::string all;
  for (const auto& p : w.lint(g.data().dump())) all += p.str() + "\n";
  // Unlike the cases above, the whole report must be empty, so a problem in the gameplay scene or
  // the assets fails this test too.
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace hollyfen
