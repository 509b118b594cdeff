// The gameplay scene's chat box keeps the words of some levels' talks in its table and writes
// them into the level zone when the level starts. The table and the zones must agree: a line
// in the table without its place in the zone stops the copy (the level then shows empty lines).
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "game/minigames/chat_box.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "support/app_run.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::gameplay_text;
using testing::real_content;

TEST(ChatBoxTable, HoldsAnEntryForEveryLevelAndFitsEachZonesTalks) {
  testing::World w{real_content()};
  ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
  const ChatBox* chat = w.scene().find<ChatBox>(true);
  const GameManager* gm = w.scene().find<GameManager>(true);
  ASSERT_TRUE(chat && gm);
  ASSERT_EQ(chat->Lvl_Num.length(), gm->LevelZones.length());
  for (int level = 0; level < chat->Lvl_Num.length(); ++level) {
    const LevelEnbalesDisables* zone = gm->LevelZones[level]->get_component<LevelEnbalesDisables>();
    ASSERT_NE(zone, nullptr) << "level " << level;
    const auto& talks = chat->Lvl_Num[level].talk;
    ASSERT_LE(talks.length(), zone->talk.length())
        << "level " << level << ": more talks in the table";
    for (int t = 0; t < talks.length(); ++t) {
      EXPECT_LE(talks[t].chatNum.length(), zone->talk[t].chatNum.length())
          << "level " << level << ", talk " << t << ": more lines in the table than in the zone";
    }
  }
}

TEST(ChatBoxTable, TheNeighboursTalksTakeTheirWordsFromTheTable) {
  // Level 24 keeps only speakers, pictures and gestures in its zone.
  constexpr int kLevel = 24;
  testing::World w{real_content()};
  w.prefs().set_int("Level", kLevel);
  ASSERT_TRUE(w.load(gameplay_text())) << w.error_text();
  const ChatBox* chat = w.scene().find<ChatBox>(true);
  ASSERT_NE(chat, nullptr);
  const auto& table = chat->Lvl_Num[kLevel].talk;
  ASSERT_FALSE(table.empty());
  const LevelEnbalesDisables* zone =
      w.by_id("zone24") ? w.by_id("zone24")->get_component<LevelEnbalesDisables>() : nullptr;
  ASSERT_NE(zone, nullptr);
  for (const LevelTalk& talk : zone->talk) {
    for (const Dialogues& line : talk.chatNum) EXPECT_TRUE(line.chat.empty()) << line.chat;
  }

  w.run_for(0.1);
  ASSERT_EQ(zone->talk.length(), table.length());
  for (int t = 0; t < table.length(); ++t) {
    ASSERT_EQ(zone->talk[t].chatNum.length(), table[t].chatNum.length()) << "talk " << t;
    for (int d = 0; d < table[t].chatNum.length(); ++d) {
      EXPECT_FALSE(zone->talk[t].chatNum[d].chat.empty()) << "talk " << t << ", line " << d;
      EXPECT_EQ(zone->talk[t].chatNum[d].chat, table[t].chatNum[d].chat);
    }
  }
}

}  // namespace
}  // namespace hollyfen
