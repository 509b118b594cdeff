// Talks in the dialogue box: lines one by one, the next and close buttons after a second, what
// closing a talk restores, and the talk that wins the level.
#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::make_talk;
using testing::World;

constexpr int kLevel = 3;

// A gameplay scene whose zone for kLevel holds the given talks. GameManager::Chatting shows the
// next line and the zone's BoxOff closes the talk, so the tests drive both and read the zone's two
// counters, talkNum for the talk and dialogueNum for the line.
struct Talks {
  World w;
  GameManager* gm = nullptr;
  LevelEnbalesDisables* zone = nullptr;

  // The talks go into the scene data before loading, since the zone is built from it; gm and zone
  // can be looked up only afterwards.
  explicit Talks(json talks, GameplayScene scene = GameplayScene()) {
    scene.zone(kLevel)["talk"] = std::move(talks);
    EXPECT_TRUE(scene.load_into(w, kLevel)) << w.error_text();
    w.step();
    gm = w.component<GameManager>("gm");
    zone = w.component<LevelEnbalesDisables>("zone" + std::to_string(kLevel));
  }
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
  std::string line() { return w.component<Text>("dialogText")->text; }
  // Clicks through the interface service, so a press works only if the button accepts it. A failed
  // ASSERT leaves just this helper; the test itself carries on.
  void press(const char* id) { ASSERT_TRUE(w.runtime().service<Ui>().click(*w.by_id(id))) << id; }
};

TEST(LevelTalk, OneLineTalkShowsTheCloseButtonAfterASecond) {
  Talks t(json::array({make_talk(1, "hello")}));
  // Both interfaces are switched on first, so the test can see the talk hide them and the close
  // bring them back.
  t.gm->GuiOn();
  t.gm->CharacterControls();
  t.gm->Chatting();
  EXPECT_EQ(t.line(), "hello 0");
  EXPECT_EQ(t.w.component<Image>("dialogPhoto")->sprite.name, "speaker_mother");
  EXPECT_TRUE(t.on("dialog"));
  EXPECT_FALSE(t.on("pauseBtn"));  // play interface off
  EXPECT_FALSE(t.on("joystick"));  // walking interface off
  // 0.95 s is just short of the delay and the 0.1 s after it just beyond, which pins the button to
  // one second.
  t.w.run_for(0.95);
  EXPECT_FALSE(t.on("offBtn"));
  EXPECT_FALSE(t.on("nextBtn"));
  t.w.run_for(0.1);
  EXPECT_TRUE(t.on("offBtn"));
  EXPECT_FALSE(t.on("nextBtn"));
  EXPECT_EQ(t.zone->dialogueNum, 0);

  t.press("offBtn");
  // Closing is spread over frames: the button goes at once, the box and interfaces change in the
  // next frame, and the counters are checked one frame after that.
  EXPECT_FALSE(t.on("offBtn"));
  t.w.step();
  EXPECT_FALSE(t.on("dialog"));
  EXPECT_TRUE(t.on("pauseBtn"));
  EXPECT_TRUE(t.on("joystick"));
  t.w.step();
  EXPECT_EQ(t.zone->talkNum, 1);
  EXPECT_EQ(t.zone->dialogueNum, 0);
}

// Each press shows the next line at once and hides the button, and the one-second wait starts
// again. On the last line, index 2 of three, the close button appears in place of the next button.
TEST(LevelTalk, ThreeLinesAdvanceOnPressesAndThenOfferClose) {
  Talks t(json::array({make_talk(3)}));
  t.gm->Chatting();
  EXPECT_EQ(t.line(), "line 0");
  t.w.run_for(1.05);
  ASSERT_TRUE(t.on("nextBtn"));
  EXPECT_FALSE(t.on("offBtn"));
  t.press("nextBtn");
  EXPECT_EQ(t.line(), "line 1");
  EXPECT_FALSE(t.on("nextBtn"));
  t.w.run_for(1.05);
  t.press("nextBtn");
  EXPECT_EQ(t.line(), "line 2");
  EXPECT_FALSE(t.on("nextBtn"));
  t.w.run_for(0.9);
  EXPECT_FALSE(t.on("offBtn"));
  t.w.run_for(0.15);
  EXPECT_TRUE(t.on("offBtn"));
  EXPECT_FALSE(t.on("nextBtn"));
  EXPECT_EQ(t.zone->dialogueNum, 2);
}

// dialogueNum stops at the last index. With two lines it goes 0, 1, 1, so a surplus call repeats
// the line instead of reading past the end.
TEST(LevelTalk, SecondStatementOnTheLastLineShowsItAgain) {
  Talks t(json::array({make_talk(2)}));
  t.gm->Chatting();
  t.gm->Chatting();
  EXPECT_EQ(t.line(), "line 1");
  t.gm->Chatting();
  EXPECT_EQ(t.line(), "line 1");
  EXPECT_EQ(t.zone->dialogueNum, 1);
}

TEST(LevelTalk, LinesSwitchObjectsAndPlayGestures) {
  GameplayScene scene;
  // Each object starts in the state opposite to the one its line should give it, so a switch that
  // did nothing would show.
  scene.add({{"id", "cake"}, {"active", false}});
  scene.add({{"id", "plate"}, {"active", true}});
  scene.add({{"id", "check"}, {"active", false}});
  json talk = make_talk(2);
  talk["chatNum"][0]["ChatEnable"] = {"@cake"};
  talk["chatNum"][0]["ChatDisable"] = {"@plate"};
  // Me plays PlayerAnim on the mother, while Other plays OppAnim on the object named by
  // OtherPerson.
  talk["chatNum"][0]["Me"] = true;
  talk["chatNum"][0]["PlayerAnim"] = "Wave";
  talk["chatNum"][1]["Other"] = true;
  talk["chatNum"][1]["OtherPerson"] = "@son";
  talk["chatNum"][1]["OppAnim"] = "Talk";
  talk["chatNum"][1]["AfterTalkCheckPoint"] = "@check";
  Talks t(json::array({talk}), scene);
  t.gm->Chatting();
  EXPECT_TRUE(t.on("cake"));
  EXPECT_FALSE(t.on("plate"));
  EXPECT_EQ(t.w.component<AnimationController>("mother")->current_state(), "Wave");
  // The checkpoint belongs to the second line, so the first must leave it off.
  EXPECT_FALSE(t.on("check"));
  t.gm->Chatting();
  EXPECT_EQ(t.w.component<AnimationController>("son")->current_state(), "Talk");
  EXPECT_TRUE(t.on("check"));
}

// The end lists are applied inside BoxOff itself, whereas the move to the next talk waits a frame.
// Opening a talk before that frame would still find talkNum at 0.
TEST(LevelTalk, ClosingSwitchesTheTalksEndListsAndMovesToTheNextTalk) {
  GameplayScene scene;
  scene.add({{"id", "door"}, {"active", false}});
  scene.add({{"id", "marker"}, {"active", true}});
  json first = make_talk(1, "first");
  first["ChatEndEnable"] = {"@door"};
  first["ChatEndDisable"] = {"@marker"};
  Talks t(json::array({first, make_talk(1, "second")}), scene);
  t.gm->Chatting();
  t.zone->BoxOff();
  EXPECT_TRUE(t.on("door"));
  EXPECT_FALSE(t.on("marker"));
  EXPECT_EQ(t.zone->talkNum, 0);  // the talk counts as closed a frame later
  t.w.step();
  EXPECT_EQ(t.zone->talkNum, 1);
  t.gm->Chatting();
  EXPECT_EQ(t.line(), "second 0");
}

TEST(LevelTalk, AllowWinOnTheLastLineWinsAFrameAfterClosing) {
  Talks t(json::array({make_talk(2, "line", /*allow_win=*/true)}));
  t.w.prefs().set_int("TotalCoins", 30);
  // The balance was changed after the first frame, so the manager's own copy is set to match it.
  t.gm->TotalCoins = 30;
  t.gm->Chatting();
  t.gm->Chatting();
  // Showing the last line already marks the level as won, but the win itself waits until the talk
  // has been closed.
  EXPECT_TRUE(t.zone->level_up());
  t.zone->BoxOff();
  EXPECT_EQ(t.w.prefs().get_int("TotalCoins"), 30);  // not yet: one frame after the close
  EXPECT_FALSE(t.on("successCam"));
  t.w.step();
  EXPECT_EQ(t.w.prefs().get_int("TotalCoins"), 50);
  EXPECT_TRUE(t.on("successCam"));
  EXPECT_FALSE(t.on("pauseBtn"));
  EXPECT_FALSE(t.on("joystick"));
  EXPECT_FALSE(t.w.component<Canvas>("vehicleCanvas")->enabled());
}

// The flag counts only on the last line. Three frames are allowed after the close, more than the
// single frame a win needs.
TEST(LevelTalk, AllowWinOnAnEarlierLineDoesNothing) {
  json talk = make_talk(2);
  talk["chatNum"][0]["AllowWin"] = true;
  Talks t(json::array({talk}));
  t.gm->Chatting();
  t.gm->Chatting();
  EXPECT_FALSE(t.zone->level_up());
  t.zone->BoxOff();
  t.w.step(3);
  EXPECT_EQ(t.w.prefs().get_int("TotalCoins"), 0);
  EXPECT_FALSE(t.on("successCam"));
}

// controlOff is good for one close: the first one clears it and leaves the interfaces hidden, and
// the second restores them as usual.
TEST(LevelTalk, ControlOffKeepsTheInterfacesHiddenOnce) {
  Talks t(json::array({make_talk(1), make_talk(1)}));
  t.zone->controlOff = true;
  t.gm->Chatting();
  t.zone->BoxOff();
  t.w.step(2);
  EXPECT_FALSE(t.zone->controlOff);
  EXPECT_FALSE(t.on("joystick"));
  EXPECT_FALSE(t.on("pauseBtn"));
  t.gm->Chatting();
  t.zone->BoxOff();
  t.w.step(2);
  EXPECT_TRUE(t.on("joystick"));
  EXPECT_TRUE(t.on("pauseBtn"));
}

TEST(LevelTalk, WalkAfterChatSendsTheModelsWalkingWhenClosed) {
  GameplayScene scene;
  for (const char* m : {"father", "son"}) {
    scene.object(m)["components"].push_back({{"type", "NavAgent"}, {"enabled", false}});
    scene.object(m)["components"].push_back({{"type", "NavMeshTest"}, {"enabled", false}});
  }
  // The empty entry in the middle must be skipped: the son after it still has to start walking.
  scene.zone(kLevel)["Models"] = {"@father", nullptr, "@son"};
  Talks t(json::array({make_talk(1)}), scene);
  t.zone->WalkAfterChat = true;
  t.gm->Chatting();
  t.w.step();
  for (const char* m : {"father", "son"}) {
    EXPECT_FALSE(t.w.component<NavAgent>(m)->enabled()) << m;
  }
  t.zone->BoxOff();
  // Checked without a frame in between, so BoxOff itself must enable both components on each
  // model. WalkAfterChat is cleared too, so a later close doesn't send them off again.
  for (const char* m : {"father", "son"}) {
    EXPECT_TRUE(t.w.component<NavAgent>(m)->enabled()) << m;
    EXPECT_TRUE(t.w.component<NavMeshTest>(m)->enabled()) << m;
  }
  EXPECT_FALSE(t.zone->WalkAfterChat);
}

TEST(LevelTalk, NoTalkLeftIsLoggedAndShowsNothing) {
  Talks t(json::array({make_talk(1, "only")}));
  t.gm->Chatting();
  t.zone->BoxOff();
  t.w.step(2);
  // Switched on by hand, so finding it off below shows that Chatting hides the button before it
  // reaches the missing talk.
  t.w.by_id("nextBtn")->set_active(true);
  // A second task opening a talk the zone does not have.
  t.w.runtime().guard(t.gm, "Chatting", [&] { t.gm->Chatting(); });
  EXPECT_FALSE(t.on("nextBtn"));
  EXPECT_FALSE(t.on("dialog"));
  // The old text is still there because the fault comes before a new line is written.
  EXPECT_EQ(t.line(), "only 0");
  EXPECT_TRUE(t.w.log().contains("fault in GameManager.Chatting at /gm: IndexOutOfRange: index 1"));
}

}  // namespace
}  // namespace hollyfen
