// The kitchen step: its animation, its two list moments, a talk, and walkers that set off at
// once or wait for the chat box.
#include "game/tasks/kitchen_task.h"

#include <ostream>

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/minigames/chat_box.h"
#include "platform/anim/animation_controller.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/nav/nav_agent.h"
#include "platform/ui/text.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::make_talk;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Tests a step that plays the player's animation on entry, switches one pair of object lists after
// a first wait and another pair after a later one, and can open a talk and send two walkers off.
// Whether the walkers leave at once or wait for the chat box depends on two flags, Dialogue and
// WalkAfterTalk, which the parameterized test tries in all four combinations. The fixture supplies
// walkers, goals, a talk and a chat box, and lets a test override fields or change the scene
// before it loads.
struct Kitchen : TaskScene {
  explicit Kitchen(json fields = json::object(), bool load_now = true) {
    make_walker("son");
    make_walker("daughter");
    add(thing("goalSon", true, {-6.0f, 0.0f, -3.0f}));
    add(thing("goalDaughter", true, {-9.0f, 0.0f, -3.0f}));
    add(thing("pan", false));
    add(thing("dough"));
    add(thing("steam", false));
    add(thing("bowl"));
    // The chat box gets two empty Models slots, one for each walker, because the step puts the
    // walkers there when they have to wait for the talk.
    add(testing::chat_box_object(json::array({json::object()}), json::array({nullptr, nullptr})));
    // The talk opens with the line "cook 0", which the talk cases look for.
    g.zone(0)["talk"] = json::array({make_talk(2, "cook")});
    json task = {
        {"type", "KitchenTask"},
        {"EnableObjects", {"@pan"}},
        {"DisableObject", {"@dough"}},
        {"LateEnableObjects", {"@steam"}},
        {"LateDisableObject", {"@bowl"}},
        {"TaskAnim", "Wave"},
        {"waitTime", 0.4},
        {"LateWaitTime", 0.8},
        {"WalkModels", json::array({{{"Model", "@son"}, {"Destination", "@goalSon"}},
                                    {{"Model", "@daughter"}, {"Destination", "@goalDaughter"}}})}};
    for (auto& [k, v] : fields.items()) task[k] = v;
    add(volume("task", {10.0f, 1.0f, 10.0f}, json::array({{{"type", "MinimapMarker"}}, task})));
    if (load_now) {
      EXPECT_TRUE(load()) << w.error_text();
    }
  }
  ChatBox& chat() { return get<ChatBox>("ref"); }
  // Both components have to be enabled; a walker that only has its destination set is still
  // waiting.
  bool walking(const char* m) {
    return get<NavAgent>(m).enabled() && get<NavMeshTest>(m).enabled();
  }
  void enter() { put("mother", kInside); }
};

// One combination of the two flags, followed by what should be true straight after the player
// walks in, before any wait has passed.
struct TalkWalkCase {
  const char* name;
  bool dialogue;
  bool walk_after_talk;
  bool talk_opened;
  bool walkers_off_at_once;
  bool chat_box_waits;  // WalkAfterChat set on the chat box
  bool models_listed;   // the walkers put into the chat box's Models
};

std::ostream& operator<<(std::ostream& os, const TalkWalkCase& c) { return os << c.name; }

class KitchenTaskTalkAndWalkers : public ::testing::TestWithParam<TalkWalkCase> {};

TEST_P(KitchenTaskTalkAndWalkers, PlaysItsAnimationAndHandlesTalkAndWalkers) {
  const TalkWalkCase& c = GetParam();
  Kitchen k(json{{"Dialogue", c.dialogue}, {"WalkAfterTalk", c.walk_after_talk}});
  k.enter();
  EXPECT_EQ(k.get<AnimationController>("mother").current_state(), "Wave") << "in every case";
  EXPECT_FALSE(k.get<MinimapMarker>("task").shown);
  EXPECT_EQ(k.on("dialog"), c.talk_opened);
  if (c.talk_opened) {
    EXPECT_EQ(k.get<Text>("dialogText").text, "cook 0");
  }
  EXPECT_EQ(k.walking("son"), c.walkers_off_at_once);
  EXPECT_EQ(k.walking("daughter"), c.walkers_off_at_once);
  EXPECT_EQ(k.chat().WalkAfterChat, c.chat_box_waits);
  EXPECT_EQ(k.chat().Models[0].try_get() == &k.obj("son"), c.models_listed);
  EXPECT_EQ(k.chat().Models[1].try_get() == &k.obj("daughter"), c.models_listed);
  // The destination is given as soon as WalkAfterTalk is set, even when the walkers still have to
  // wait for the talk to end.
  const bool aimed = c.walk_after_talk;
  EXPECT_EQ(k.get<NavMeshTest>("son").Destination.try_get() == &k.obj("goalSon").transform(),
            aimed);
}

// In WalkersAtOnce the chat box's WalkAfterChat is set although no talk opens and its Models stay
// empty; only with both flags are the walkers handed over to the chat box.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenTaskTalkAndWalkers,
    ::testing::Values(TalkWalkCase{"AnimationOnly", false, false, false, false, false, false},
                      TalkWalkCase{"WalkersAtOnce", false, true, false, true, true, false},
                      TalkWalkCase{"TalkOnly", true, false, true, false, false, false},
                      TalkWalkCase{"TalkThenWalkers", true, true, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitchenTask, WalkersListedForTheTalkSetOffWhenTheChatBoxCloses) {
  Kitchen k(json{{"Dialogue", true}, {"WalkAfterTalk", true}});
  k.enter();
  ASSERT_FALSE(k.walking("son"));
  // Closes the box directly, without going through the talk's lines, since closing is what sets
  // the walkers off.
  k.chat().BoxOff();
  EXPECT_TRUE(k.walking("son"));
  EXPECT_TRUE(k.walking("daughter"));
  // The flag is cleared on closing, so a later talk does not start from a leftover setting.
  EXPECT_FALSE(k.chat().WalkAfterChat);
}

// Both waits count from the entry: the checks at 0.3 and 0.45 s lie around the main moment at 0.4,
// and the one at 0.85 s follows the late moment at 0.8. If the late wait began after the main one,
// steam would not show until 1.2 s.
TEST(KitchenTask, SwitchesItsMainAndLateListsAtTheirTimes) {
  Kitchen k;
  // Hidden beforehand, so that its showing again can be put down to the late moment.
  k.get<GameManager>("gm").Joystick->set_active(false);
  AnimationController& mother = k.get<AnimationController>("mother");
  k.enter();
  // Set after the entry, so the false found at the end must come from the routine that is already
  // running.
  mother.applyRootMotion = true;
  k.w.run_for(0.3);
  EXPECT_FALSE(k.on("pan"));
  k.w.run_for(0.15);
  EXPECT_TRUE(k.on("pan"));
  EXPECT_FALSE(k.on("dough"));
  EXPECT_FALSE(k.on("steam"));
  EXPECT_FALSE(k.on("joystick"));
  k.w.run_for(0.4);
  EXPECT_TRUE(k.on("steam"));
  EXPECT_FALSE(k.on("bowl"));
  EXPECT_TRUE(k.on("joystick")) << "without a talk the late moment shows the joystick";
  EXPECT_FALSE(mother.applyRootMotion);
  EXPECT_TRUE(k.on("task")) << "the kitchen step stays";
}

TEST(KitchenTask, WithATalkTheLateMomentLeavesTheJoystickToTheTalk) {
  Kitchen k(json{{"Dialogue", true}});
  k.enter();
  // Past the late moment at 0.8 s; steam shows that it was reached, so the joystick was left out
  // on purpose and not merely too early.
  k.w.run_for(1.0);
  EXPECT_TRUE(k.on("steam"));
  EXPECT_FALSE(k.on("joystick"));
}

TEST(KitchenTask, OthersWalkingThroughChangeNothing) {
  Kitchen k(json{{"WalkAfterTalk", true}});
  k.put("father", kInside);
  // Past both list moments, so a routine wrongly started by the father would have switched the pan
  // on.
  k.w.run_for(1.0);
  EXPECT_FALSE(k.on("pan"));
  EXPECT_FALSE(k.walking("son"));
  EXPECT_TRUE(k.get<MinimapMarker>("task").shown);
}

TEST(KitchenTask, EnteringAgainActsAgain) {
  Kitchen k;
  k.enter();
  k.w.run_for(1.0);
  // Undone by hand, so that only a second run of the routine can show the pan again; 0.5 s then
  // passes the main wait of 0.4 s.
  k.obj("pan").set_active(false);
  k.put("mother", {10.0f, 0.0f, 0.0f});
  k.enter();
  k.w.run_for(0.5);
  EXPECT_TRUE(k.on("pan"));
}

TEST(KitchenTask, WalkersAfterATalkWithoutAChatBoxAreLoggedAndTheAnimationStillPlays) {
  Kitchen k(json{{"WalkAfterTalk", true}, {"Dialogue", true}}, false);
  // Removed by its position in the object's component list, so this index has to follow any change
  // of order there.
  k.g.object("ref")["components"].erase(1);  // the ChatBox
  ASSERT_TRUE(k.load()) << k.w.error_text();
  k.enter();
  EXPECT_TRUE(k.w.log().contains("fault in KitchenTask"));
  EXPECT_EQ(k.get<AnimationController>("mother").current_state(), "Wave");
  // The main lists still switch at 0.4 s, so the routine has to be started before the walkers are
  // handed to the chat box.
  k.w.run_for(0.5);
  EXPECT_TRUE(k.on("pan")) << "the routine was started before the fault";
}

TEST(KitchenTaskLint, TheChatBoxNeedsAModelsSlotPerWalkerOfATalk) {
  struct Case {
    json models;
    bool dialogue;
    bool reported;
  };
  // The step has two walkers, so one slot is too few and two are enough. Without a talk the
  // walkers never go into the slots, so an empty list is not reported.
  for (const Case& c :
       {Case{json::array({nullptr}), true, true},
        Case{json::array({nullptr, nullptr}), true, false}, Case{json::array(), false, false}}) {
    Kitchen k(json{{"WalkAfterTalk", true}, {"Dialogue", c.dialogue}}, false);
    k.g.component("ref", "ChatBox")["Models"] = c.models;
    k.w.set_assets(testing::GameplayScene::assets());
    std::string text;
    for (const auto& p : k.w.lint(k.g.data().dump())) text += p.str() + "\n";
    EXPECT_EQ(text.find("Models slots") != std::string::npos, c.reported) << text;
  }
}

TEST(KitchenTaskLint, WalkersAfterATalkNeedTheChatBox) {
  // Dialogue is left unset on purpose: WalkAfterTalk alone already sets WalkAfterChat on the chat
  // box, so the box is needed even without a talk.
  Kitchen k(json{{"WalkAfterTalk", true}}, false);
  k.g.object("ref")["components"].erase(1);
  k.w.set_assets(testing::GameplayScene::assets());
  std::string text;
  for (const auto& p : k.w.lint(k.g.data().dump())) text += p.str() + "\n";
  EXPECT_NE(text.find("ChatBox"), std::string::npos) << text;
}

}  // namespace
}  // namespace hollyfen
