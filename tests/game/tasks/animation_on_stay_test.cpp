// Holding an animation bool while a character stands in a volume, and the fridge's items.
#include "game/tasks/animation_on_stay.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::kOutside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Checks that an animation bool stays true while a character with the player's tag stands in a
// volume, and that two item groups follow it when the fridge flag is set. The fixture builds the
// scene from json: an animated door, two groups that start switched off, and the volume, whose
// component refers to all three by id. Tests move a character with put, step the world and read
// the bool and the groups back, while the last one lints a scene it never loads.
struct Fridge : TaskScene {
  explicit Fridge(bool fridge) {
    json door = thing("fridgeDoor");
    door["components"] = json::array({{{"type", "AnimationController"}, {"controller", "family"}}});
    add(door);
    add(thing("shelves", false));
    add(thing("doorShelf", false));
    add(volume("task", {10.0f, 1.0f, 10.0f},
               json::array({{{"type", "AnimationOnStay"},
                             {"Obj", "@fridgeDoor"},
                             {"Playertag", "Player"},
                             {"AnimName", "open"},
                             {"fridgeItems", "@shelves"},
                             {"doorItems", "@doorShelf"},
                             {"fridge", fridge}}})));
    EXPECT_TRUE(load()) << w.error_text();
  }
  bool open() { return get<AnimationController>("fridgeDoor").get_bool("open"); }
  bool items() { return on("shelves") && on("doorShelf"); }
};

TEST(AnimationOnStay, TheFridgeIsOpenAndItsItemsShowOnlyWhileThePlayerStandsThere) {
  Fridge f(true);
  f.put("son", kInside);
  f.w.step(3);
  EXPECT_FALSE(f.open()) << "another tag holds nothing";
  EXPECT_FALSE(f.items());

  f.put("mother", kInside);
  f.w.step();
  EXPECT_TRUE(f.open());
  EXPECT_TRUE(f.items());
  f.w.step(10);
  EXPECT_TRUE(f.open());

  // The test makes no step of its own between this move and the checks, so leaving has to take
  // effect by the time put returns.
  f.put("mother", kOutside);
  EXPECT_FALSE(f.open());
  EXPECT_FALSE(f.on("shelves"));
  EXPECT_FALSE(f.on("doorShelf"));
}

TEST(AnimationOnStay, WithoutTheFridgeFlagTheItemGroupsAreLeftAlone) {
  Fridge f(false);
  // One group starts on and the other off, so a wrong switch shows in either direction: doorShelf
  // must stay off on entry and shelves must stay on after she leaves.
  f.obj("shelves").set_active(true);
  f.put("mother", kInside);
  f.w.step();
  EXPECT_TRUE(f.open());
  EXPECT_FALSE(f.on("doorShelf"));
  f.put("mother", kOutside);
  EXPECT_FALSE(f.open());
  EXPECT_TRUE(f.on("shelves"));
}

TEST(AnimationOnStay, AFridgeWithoutItsItemGroupsIsReported) {
  TaskScene s;
  s.add(thing("fridgeDoor"));
  s.g.object("fridgeDoor")["components"] = json::array({{{"type", "AnimationController"}}});
  s.add(volume(
      "task", {10.0f, 1.0f, 10.0f},
      json::array({{{"type", "AnimationOnStay"}, {"Obj", "@fridgeDoor"}, {"fridge", true}}})));
  s.w.set_assets(testing::GameplayScene::assets());
  std::string text;
  for (const auto& p : s.w.lint(s.g.data().dump())) text += p.str() + "\n";
  EXPECT_NE(text.find("fridgeItems"), std::string::npos) << text;
  EXPECT_NE(text.find("doorItems"), std::string::npos) << text;
}

}  // namespace
}  // namespace hollyfen
