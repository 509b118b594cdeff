// The chat box: copying the played level's texts into its zone, its own dialogue operations,
// and the walkers it starts when it closes.
#include "game/minigames/chat_box.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "platform/nav/nav_agent.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::make_talk;
using testing::World;

// The played level, which is also the index of its entry in the chat box's table.
constexpr int kLevel = 1;

// Builds one talk in the table's format. The picture is speaker_son while the zone's lines carry
// speaker_mother, so a test can tell whether pictures were copied too.
json lines(std::initializer_list<const char*> texts) {
  json chat = json::array();
  for (const char* t : texts) chat.push_back({{"chat", t}, {"img", "speaker_son"}});
  return {{"chatNum", chat}};
}

// Level 1's zone has a talk of two lines and one of one line; the chat box's table has
// other texts for them, and an entry for level 0 too.
struct Chat {
  World w;
  // Three zones, for levels 0 to 2.
  GameplayScene g{3};

  // A null table stands for the default one. Passing false for load_now leaves the scene data open
  // to changes, after which the test loads or lints it itself.
  explicit Chat(json table = json(), bool load_now = true) {
    g.zone(0)["talk"] = json::array({make_talk(1, "zero")});
    g.zone(kLevel)["talk"] = json::array({make_talk(2, "zone"), make_talk(1, "zone end")});
    if (table.is_null()) {
      table = json::array({{{"talk", json::array({lines({"Level zero"})})}},
                           {{"talk", json::array({lines({"Hi", "There"}), lines({"Bye"})})}}});
    }
    // Both walking components start disabled, so a member found walking was started by the chat
    // box.
    for (const char* m : {"son", "daughter"}) {
      g.object(m)["components"].push_back({{"type", "NavAgent"}, {"enabled", false}});
      g.object(m)["components"].push_back({{"type", "NavMeshTest"}, {"enabled", false}});
    }
    g.component("floor", "BoxCollider")["size"] = {30, 1, 30};
    // The empty entry between the two walkers checks that the loop gets past it and still reaches
    // the daughter.
    g.add(testing::chat_box_object(table, {"@son", nullptr, "@daughter"}));
    g.add({{"id", "checkpoint"}, {"active", false}});
    if (load_now) load();
  }
  // The step after the load lets the chat box start and copy its texts, so tests see the zone
  // after the copy. A failed ASSERT ends this function only, not the constructor that called it.
  void load() {
    ASSERT_TRUE(g.load_into(w, kLevel)) << w.error_text();
    w.step();
  }
  ChatBox& chat() { return *w.component<ChatBox>("ref"); }
  GameManager& gm() { return *w.component<GameManager>("gm"); }
  LevelEnbalesDisables& zone(int level) {
    return *w.component<LevelEnbalesDisables>("zone" + std::to_string(level));
  }
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
  // A member counts as walking only when the agent and the component that steers it are both
  // enabled.
  bool walking(const char* m) {
    return w.component<NavAgent>(m)->enabled() && w.component<NavMeshTest>(m)->enabled();
  }
};

TEST(ChatBox, CopiesThePlayedLevelsTextsIntoItsZoneAndNothingElse) {
  Chat c;
  const LevelEnbalesDisables& zone = c.zone(kLevel);
  EXPECT_EQ(zone.talk[0].chatNum[0].chat, "Hi");
  EXPECT_EQ(zone.talk[0].chatNum[1].chat, "There");
  EXPECT_EQ(zone.talk[1].chatNum[0].chat, "Bye");
  EXPECT_EQ(zone.talk[0].chatNum[0].img.name, "speaker_mother")
      << "pictures stay as the zone has them";
  EXPECT_EQ(c.zone(0).talk[0].chatNum[0].chat, "zero 0") << "other levels' zones keep their texts";
  // The default table has two talks for this level, at indices 0 and 1, so a counter of 2 points
  // past the last one. The next tests build on this.
  EXPECT_EQ(c.chat().TalkNumber, 2) << "the copy's loop leaves the counter at the number of talks";
  EXPECT_EQ(c.chat().DialogNumber, 0);
}

TEST(ChatBox, TheZoneShowsTheCopiedTexts) {
  Chat c;
  c.gm().Chatting();
  EXPECT_EQ(c.w.component<Text>("dialogText")->text, "Hi");
}

TEST(ChatBox, AfterTheCopyItsOwnDialogueOperationsFindNoTalkAndDoNothing) {
  Chat c;
  // TalkNumber is 2 here, where the table has no talk, so neither call may open the box, show the
  // off button or set levelUp.
  c.chat().LevelStatements();
  c.chat().DialoguesEnd();
  EXPECT_FALSE(c.on("dialog"));
  EXPECT_FALSE(c.on("offBtn"));
  EXPECT_FALSE(c.chat().levelUp);

  // The box cannot open itself in this state, so the test sets the objects as they are during a
  // talk: dialogue shown, controls hidden.
  c.w.by_id("dialog")->set_active(true);
  c.w.by_id("joystick")->set_active(false);
  c.w.by_id("runBtn")->set_active(false);
  c.chat().BoxOff();
  EXPECT_FALSE(c.on("dialog")) << "the box is closed";
  EXPECT_TRUE(c.on("joystick")) << "and the joystick back";
  EXPECT_FALSE(c.on("runBtn")) << "the rest is left to the zone's talk";
  EXPECT_EQ(c.chat().TalkNumber, 2);
  EXPECT_TRUE(c.chat().enabled());
  EXPECT_FALSE(c.w.log().contains("fault in ChatBox"));
}

TEST(ChatBox, ClosingWithWalkersStartsEveryListedMemberOnceAndClearsTheFlag) {
  Chat c;
  // The flag is set by hand, and BoxOff is what acts on it. This works even with the counter past
  // the last talk, because starting the walkers does not depend on a current talk.
  c.chat().WalkAfterChat = true;
  c.chat().BoxOff();
  EXPECT_TRUE(c.walking("son"));
  EXPECT_TRUE(c.walking("daughter"));
  EXPECT_FALSE(c.chat().WalkAfterChat);
  EXPECT_FALSE(c.w.log().contains("fault in ChatBox")) << "the empty entry is skipped";

  // Switching the agent off by hand makes a restart visible: if the flag had survived, the second
  // BoxOff would enable it again.
  c.w.component<NavAgent>("son")->set_enabled(false);
  c.chat().BoxOff();
  EXPECT_FALSE(c.w.component<NavAgent>("son")->enabled()) << "the flag is one-shot";
}

TEST(ChatBox, ClosingWithoutTheFlagStartsNobody) {
  Chat c;
  c.chat().BoxOff();
  EXPECT_FALSE(c.walking("son"));
}

// When something puts the counter back on a talk, the box runs that talk itself.
struct OwnTalk : Chat {
  // The base constructor has already loaded the scene and run the copy, which moves the counters.
  // They can be reset only afterwards, which puts the box on the table's first talk.
  explicit OwnTalk(json table) : Chat(std::move(table)) {
    chat().TalkNumber = 0;
    chat().DialogNumber = 0;
  }
};

// The empty entry for level 0 puts the given talk at index 1, the played level.
json table_for_level_one(json talk) {
  return json::array({{{"talk", json::array()}}, {{"talk", json::array({std::move(talk)})}}});
}

TEST(ChatBox, ALineTableWithOneLineGoesStraightToTheEndState) {
  OwnTalk c(table_for_level_one(lines({"Only"})));
  c.chat().LevelStatements();
  EXPECT_EQ(c.w.component<Text>("dialogText")->text, "Only");
  EXPECT_EQ(c.w.component<Image>("dialogPhoto")->sprite.name, "speaker_son");
  EXPECT_TRUE(c.on("dialog"));
  EXPECT_FALSE(c.on("nextBtn"));
  EXPECT_TRUE(c.on("offBtn"));
  EXPECT_EQ(c.chat().DialogNumber, 0);
}

TEST(ChatBox, LinesBeforeTheLastShowTheNextButtonAndHideTheJoystick) {
  // The zone's first talk has room for two lines only, so the copy at load cannot place "Three".
  // The box still shows it, because its own operations read the table and not the zone.
  OwnTalk c(table_for_level_one(lines({"One", "Two", "Three"})));
  c.chat().LevelStatements();
  EXPECT_EQ(c.w.component<Text>("dialogText")->text, "One");
  EXPECT_TRUE(c.on("nextBtn"));
  EXPECT_FALSE(c.on("offBtn"));
  EXPECT_FALSE(c.on("joystick"));
  // DialogNumber already points at the next line after a line is shown: it goes from 0 to 1 and
  // then 2, and stays at 2 from the last line on.
  EXPECT_EQ(c.chat().DialogNumber, 1);
  c.chat().LevelStatements();
  c.chat().LevelStatements();
  EXPECT_EQ(c.w.component<Text>("dialogText")->text, "Three");
  EXPECT_TRUE(c.on("offBtn"));
  EXPECT_FALSE(c.on("nextBtn"));
  EXPECT_EQ(c.chat().DialogNumber, 2);
  c.chat().LevelStatements();
  EXPECT_EQ(c.chat().DialogNumber, 2) << "the last line stays the current one";
}

TEST(ChatBox, ClosingItsOwnTalkMovesOnGivesTheControlsBackAndSwitchesItselfOff) {
  json talk = lines({"Only"});
  // The checkpoint hangs on the talk's last line. Its object starts inactive, so finding it active
  // shows that BoxOff switched it on.
  talk["chatNum"][0]["AfterTalkCheckPoint"] = "@checkpoint";
  OwnTalk c(table_for_level_one(talk));
  c.chat().LevelStatements();
  c.chat().BoxOff();
  EXPECT_TRUE(c.on("checkpoint"));
  EXPECT_EQ(c.chat().TalkNumber, 1);
  EXPECT_TRUE(c.on("runBtn")) << "walking controls back";
  // Talk 0 was the only one, so the counter now stands at 1 with nothing left to say, and the
  // component disables itself.
  EXPECT_FALSE(c.chat().enabled());
  EXPECT_EQ(c.w.prefs().get_int("TotalCoins"), 0) << "no win without AllowWin";
}

TEST(ChatBox, ClosingATalkInTheCarGivesThePedalsBack) {
  OwnTalk c(table_for_level_one(lines({"Only"})));
  c.chat().InCar = true;
  // The run button is hidden first so that the last check can show that closing in the car does
  // not bring the walking controls back.
  c.w.by_id("runBtn")->set_active(false);
  c.chat().LevelStatements();
  c.chat().BoxOff();
  EXPECT_TRUE(c.w.component<Canvas>("vehicleCanvas")->enabled());
  // Like WalkAfterChat, the flag is used up by the closing.
  EXPECT_FALSE(c.chat().InCar);
  EXPECT_FALSE(c.on("runBtn"));
}

TEST(ChatBox, ALastLineThatAllowsTheWinCompletesTheLevelWhenClosed) {
  json talk = lines({"First", "Win"});
  // Index 1 is the last of the two lines, the one whose AllowWin is meant to count.
  talk["chatNum"][1]["AllowWin"] = true;
  OwnTalk c(table_for_level_one(talk));
  c.gm().GuiOn();
  c.chat().LevelStatements();
  EXPECT_FALSE(c.chat().levelUp) << "not on a line before the last";
  c.chat().LevelStatements();
  // Showing the last line only records the permission in levelUp; the win itself happens in
  // BoxOff.
  EXPECT_TRUE(c.chat().levelUp);
  c.chat().BoxOff();
  EXPECT_EQ(c.w.prefs().get_int("TotalCoins"), 20) << "the success pays at once";
  EXPECT_FALSE(c.on("pauseBtn"));
}

TEST(ChatBox, ALevelWithoutAnEntryInTheTableIsLoggedAndItsZoneKeepsItsTexts) {
  // The table ends after level 0, so index 1 does not exist. The load still succeeds and the
  // problem is logged when the chat box starts, before any zone text is touched.
  Chat c(json::array({{{"talk", json::array()}}}));
  EXPECT_TRUE(c.w.log().contains("fault in ChatBox"));
  EXPECT_EQ(c.zone(kLevel).talk[0].chatNum[0].chat, "zone 0");
}

TEST(ChatBox, ATableWithMoreLinesThanTheZoneCopiesWhatFitsAndLogsTheRest) {
  // The zone's first talk has slots 0 and 1. "Hi" and "There" are written before "Extra" asks for
  // slot 2, and they stay.
  Chat c(json::array(
      {{{"talk", json::array()}}, {{"talk", json::array({lines({"Hi", "There", "Extra"})})}}}));
  EXPECT_TRUE(c.w.log().contains("fault in ChatBox"));
  EXPECT_EQ(c.zone(kLevel).talk[0].chatNum[1].chat, "There");
}

TEST(ChatBox, ASceneWithoutItsDialogueBoxIsRefused) {
  Chat c(json(), false);
  c.g.component("ref", "ChatBox").erase("DialogBox");
  // The scene is loaded directly, since the fixture's load asserts success. A missing DialogBox
  // stops the load with an error, unlike a table of the wrong size, which is only logged at run
  // time.
  EXPECT_FALSE(c.g.load_into(c.w, kLevel));
  EXPECT_NE(c.w.error_text().find("DialogBox"), std::string::npos) << c.w.error_text();
}

// Lint compares the table with the zones without running the scene. A level with no entry passes
// as long as its zone has words of its own. Too many lines or talks are reported, and so is a zone
// line that is empty in both places.
TEST(ChatBoxLint, ReportsATableThatDoesNotFitTheLevelZones) {
  // The fixture's zones: level 1 has a talk of two lines and one of one line; 3 zones in all.
  struct Case {
    const char* what;
    json table;
    bool words_from_table;  // level 1's zone lines are left empty
    const char* reported;   // part of the problem text, or nullptr for none
  };
  const json empty = {{"talk", json::array()}};
  const json fits = {{"talk", json::array({lines({"Hi", "There"}), lines({"Bye"})})}};
  for (const Case& c :
       {Case{"a table that fits", json::array({empty, fits}), false, nullptr},
        Case{"no entry for a zone with words of its own", json::array({empty}), false, nullptr},
        Case{"a line too many",
             json::array({empty, {{"talk", json::array({lines({"a", "b", "c"})})}}}), false,
             "holds 3 lines"},
        Case{"a talk too many",
             json::array(
                 {empty, {{"talk", json::array({lines({"a"}), lines({"b"}), lines({"c"})})}}}),
             false, "zone has only 2 talks"},
        Case{"the words of empty zone lines given", json::array({empty, fits}), true, nullptr},
        Case{"an empty zone line without its words",
             json::array({empty, {{"talk", json::array({lines({"Hi", "There"})})}}}), true,
             "talk 1, line 0 has no words"}}) {
    // Every case gets a new fixture that is not loaded, because the zone's lines may still have to
    // be emptied before linting.
    Chat chat(c.table, false);
    if (c.words_from_table) {
      for (auto& talk : chat.g.zone(kLevel)["talk"]) {
        for (auto& line : talk["chatNum"]) line["chat"] = "";
      }
    }
    // Nothing has been loaded into this world, so the assets are given to it here before the scene
    // is linted.
    chat.w.set_assets(GameplayScene::assets());
    std::string text;
    for (const auto& p : chat.w.lint(chat.g.data().dump())) {
      // Only problems that mention Lvl_Num are collected, so that others in the scene cannot fail
      // the cases that expect none.
      if (p.str().find("Lvl_Num") != std::string::npos) text += p.str() + "\n";
    }
    if (c.reported) {
      EXPECT_NE(text.find(c.reported), std::string::npos) << c.what << ": " << text;
    } else {
      EXPECT_EQ(text, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace hollyfen
