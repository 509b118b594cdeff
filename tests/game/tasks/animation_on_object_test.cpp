// Animating another object when a chosen character walks in or at activation: state or bool,
// stopping its walk, placing it first, and the late lists.
#include "game/tasks/animation_on_object.h"

#include <ostream>

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::kOutside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// The son is the animated object; the mother ("Player") sets it off unless told otherwise.
// The step is a prefab instance: its `type` field shares its name with the scene file's key for
// the component's class, so only an instance's "set" can give it a value.
struct OnObject : TaskScene {
  // Loads one task whose entry switches the lamp on, the plate off and the son's "eat" on. With
  // task_active false the task waits, so a test can prepare the son and then activate it.
  explicit OnObject(json fields = json::object(), bool task_active = true) {
    make_walker("son");
    add(thing("lamp", false));
    add(thing("plate"));
    add(thing("lateOn", false));
    add(thing("lateOff"));
    add(thing("spot", true, {-4.0f, 0.0f, 6.0f}, {0.0f, 135.0f, 0.0f}));
    // The file must exist before load(), which reads the prefab named by the instance below.
    w.write_file("prefabs/on_object.json", R"({ "id": "root", "name": "OnObject",
      "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true },
                      { "type": "AnimationOnObject", "PlayerTag": "Player", "AnimName": "eat" } ] })");
    json set = {{"AnimationOnObject.Obj", "@son"},
                {"AnimationOnObject.type", true},
                {"AnimationOnObject.EnableObjects", {"@lamp"}},
                {"AnimationOnObject.DisableObjects", {"@plate"}},
                {"AnimationOnObject.LateEnableObjects", {"@lateOn"}},
                {"AnimationOnObject.LateDisableObjects", {"@lateOff"}}};
    // The component's name is put in front of each key, so tests pass bare field names. A given
    // value replaces the default set above.
    for (auto& [k, v] : fields.items()) set["AnimationOnObject." + k] = v;
    add({{"prefab", "on_object"},
         {"id", "task"},
         {"active", task_active},
         {"transform", {{"position", {10, 1, 10}}}},
         {"set", set}});
    EXPECT_TRUE(load()) << w.error_text();
  }
  AnimationController& son() { return get<AnimationController>("son"); }
  // Needs both lists to have been applied. It stays true after an entry unless a test resets one
  // of the two objects.
  bool acted() { return on("lamp") && !on("plate"); }
  // True while either of the two walking components is enabled, so a false result means that both
  // were stopped.
  bool son_walking() { return get<NavAgent>("son").enabled() || get<NavMeshTest>("son").enabled(); }
};

TEST(AnimationOnObject, OnlyTheChosenTagSetsItOff) {
  OnObject o(json{{"PlayerTag", "OtherPlayers"}});
  // The mother goes in first and must change nothing. With the tag set to "OtherPlayers" only the
  // father's entry counts.
  o.put("mother", kInside);
  EXPECT_FALSE(o.acted());
  o.put("father", kInside);
  EXPECT_TRUE(o.acted());
  EXPECT_TRUE(o.son().get_bool("eat"));
}

struct ActionCase {
  const char* name;
  json fields;
  std::string state;  // expected state afterwards ("" = not checked)
  bool eat_before;
  bool eat_after;
};

// Lets the test framework print a case by its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ActionCase& c) { return os << c.name; }

class AnimationOnObjectAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(AnimationOnObjectAction, PlaysTheClipsStateOrSetsTheBool) {
  OnObject o(GetParam().fields);
  // The two bool cases start from the opposite value, so the expected one can only come from the
  // entry. The step lets the controller take the starting value in first.
  o.son().set_bool("eat", GetParam().eat_before);
  o.w.step();
  o.put("mother", kInside);
  o.w.step();
  EXPECT_EQ(o.son().get_bool("eat"), GetParam().eat_after);
  if (!GetParam().state.empty()) {
    EXPECT_EQ(o.son().current_state(), GetParam().state);
  }
}

// The last argument turns each case's name into part of the test's name, so a name may hold only
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationOnObjectAction,
    ::testing::Values(
        ActionCase{"ClipStateLeavesTheBool", {{"AnimPlay", "Wave"}}, "Wave", true, true},
        ActionCase{"BoolTrue", {{"type", true}}, "", false, true},
        ActionCase{"BoolFalse", {{"type", false}}, "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationOnObject, NavOffStopsTheObjectsWalkWhenACharacterWalksIn) {
  OnObject o(json{{"NavOff", true}});
  // Both walking components are switched on first, or the check after the entry would pass without
  // anything having been stopped.
  o.get<NavAgent>("son").set_enabled(true);
  o.get<NavMeshTest>("son").set_enabled(true);
  o.put("mother", kInside);
  EXPECT_FALSE(o.son_walking());
}

TEST(AnimationOnObject, AtStartActsWhenActivatedButLeavesTheWalkAlone) {
  OnObject o(json{{"atStart", true}, {"NavOff", true}, {"PlayerPosition", "@spot"}}, false);
  // Hidden before the task runs, so finding the son shown later proves that the placing did it.
  o.obj("son").set_active(false);
  o.get<NavAgent>("son").set_enabled(true);
  EXPECT_FALSE(o.acted());
  o.obj("task").set_active(true);
  o.w.step();
  EXPECT_TRUE(o.acted());
  EXPECT_TRUE(o.on("son")) << "placing shows the object";
  const Transform& son = o.obj("son").transform();
  EXPECT_NEAR(glm::distance(son.position(), glm::vec3(-4.0f, 0.0f, 6.0f)), 0.0f, 1e-3f);
  // glm takes the y angle from an arcsine, so it stays between -90 and 90. A yaw of 135 comes back
  // as 180 - 135 = 45, with the other two angles at 180.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(son.rotation()).y), 45.0f,
              1e-2f);  // 135 as (180, 45, 180)
  EXPECT_TRUE(o.get<NavAgent>("son").enabled()) << "the navigation step belongs to walking in";
}

TEST(AnimationOnObject, LateListsFollowLateTimeAndNeverComeWithZero) {
  for (const double late : {0.0, 0.5}) {
    OnObject o(json{{"LateTime", late}});
    o.put("mother", kInside);
    EXPECT_TRUE(o.acted());
    o.w.run_for(0.4);
    EXPECT_FALSE(o.on("lateOn"));
    o.w.run_for(2.0);
    EXPECT_EQ(o.on("lateOn"), late > 0.0) << "LateTime " << late;
    EXPECT_EQ(!o.on("lateOff"), late > 0.0) << "LateTime " << late;
  }
}

TEST(AnimationOnObject, EveryEntryActsAgain) {
  OnObject o;
  o.put("mother", kInside);
  ASSERT_TRUE(o.acted());
  // The plate stays off from the first entry, so the lamp and the bool are what show that the
  // second one acted.
  o.obj("lamp").set_active(false);
  o.son().set_bool("eat", false);
  // The mother has to leave first, because staying inside does not count as a new entry.
  o.put("mother", kOutside);
  o.put("mother", kInside);
  EXPECT_TRUE(o.acted());
  EXPECT_TRUE(o.son().get_bool("eat"));
}

TEST(AnimationOnObject, ASceneWithoutTheObjectToAnimateIsRefused) {
  TaskScene s;
  // Builds the component directly, without the fixture that always sets Obj. The load must fail
  // and name the missing field.
  s.add(volume("task", {10.0f, 1.0f, 10.0f},
               json::array({{{"type", "AnimationOnObject"}, {"PlayerTag", "Player"}}})));
  EXPECT_FALSE(s.load());
  EXPECT_NE(s.w.error_text().find("Obj"), std::string::npos) << s.w.error_text();
}

}  // namespace
}  // namespace hollyfen
