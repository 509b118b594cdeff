/*
 * Copies the played level's texts from Lvl_Num into its zone at start, and can step through a talk
 * in a dialogue box of its own. LevelStatements shows the line at DialogNumber, then calls
 * WorkingDialogues to move on or, at the last line, DialoguesEnd; BoxOff hides the box, returns
 * the controls and steps to the next talk. These methods share TalkNumber and DialogNumber, which
 * current_talk and current_line turn into a table entry or nullptr. The lint rule compares the
 * table with the zones.
 */
#include "game/minigames/chat_box.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_RECORD(LevelNumber, talk);
HOLLYFEN_COMPONENT(ChatBox, DialogBox, NextBtn, D_OffBtn, Dialogtext, DialogPhoto, GM, TalkNumber,
                   DialogNumber, InCar, levelUp, Lvl_Num, WalkAfterChat, Models);
HOLLYFEN_OPERATIONS(ChatBox, LevelStatements, WorkingDialogues, DialoguesEnd, BoxOff);
HOLLYFEN_REQUIRED(ChatBox, DialogBox, NextBtn, D_OffBtn, Dialogtext, DialogPhoto);
// The start-up copy writes each line of the played level's entry into the zone's line at the
// same place: a talk or line the zone lacks stops the copy there (logged), and a zone line left
// without words (the level keeps them in this table) needs its line here.
HOLLYFEN_LINT(ChatBox, [](const ChatBox& chat, LintReport& r) {
  const GameManager* gm = chat.scene().find<GameManager>(true);
  if (!gm) return;
  for (int level = 0; level < gm->LevelZones.length(); ++level) {
    const SceneObject* zone_object = gm->LevelZones[level].try_get();
    const auto* zone = zone_object ? zone_object->get_component<LevelEnbalesDisables>() : nullptr;
    if (!zone) continue;
    // A level past the end of the table has no entry, so the word check further down then accepts
    // just the words its zone holds itself.
    const List<LevelTalk>* table =
        level < chat.Lvl_Num.length() ? &chat.Lvl_Num[level].talk : nullptr;
    const std::string entry = "Lvl_Num/" + std::to_string(level);
    if (table) {
      for (int t = 0; t < table->length(); ++t) {
        const std::string at = entry + "/talk/" + std::to_string(t);
        if (t >= zone->talk.length()) {
          r.problem(at, "level " + std::to_string(level) + "'s zone has only " +
                            std::to_string(zone->talk.length()) + " talks");
          // Later talks would lie past the zone's end as well, so one report covers them.
          break;
        }
        if ((*table)[t].chatNum.length() > zone->talk[t].chatNum.length()) {
          r.problem(at + "/chatNum", "holds " + std::to_string((*table)[t].chatNum.length()) +
                                         " lines, level " + std::to_string(level) +
                                         "'s zone talk has " +
                                         std::to_string(zone->talk[t].chatNum.length()));
        }
      }
    }
    for (int t = 0; t < zone->talk.length(); ++t) {
      for (int d = 0; d < zone->talk[t].chatNum.length(); ++d) {
        if (!zone->talk[t].chatNum[d].chat.empty()) continue;
        // Example: a zone talk has three empty lines and the table gives two texts; d = 2 fails
        // the length test and is reported.
        const bool given = table && t < table->length() && d < (*table)[t].chatNum.length() &&
                           !(*table)[t].chatNum[d].chat.empty();
        if (!given) {
          r.problem(entry, "level " + std::to_string(level) + ", talk " + std::to_string(t) +
                               ", line " + std::to_string(d) +
                               " has no words: neither its zone nor this table gives them");
        }
      }
    }
  }
});

void ChatBox::start() {
  TalkNumber = 0;
  DialogNumber = 0;
  GM = find<GameManager>();

  const int level = GM->Level;
  const LevelNumber& texts = Lvl_Num[level];
  LevelEnbalesDisables& zone = required_component<LevelEnbalesDisables>(GM->LevelZones[level]);
  // The counters are the loop indices, so afterwards TalkNumber is the level's number of talks.
  for (TalkNumber = 0; TalkNumber < texts.talk.length(); ++TalkNumber) {
    const LevelTalk& from = texts.talk[TalkNumber];
    LevelTalk& to = zone.talk[TalkNumber];
    for (DialogNumber = 0; DialogNumber < from.chatNum.length(); ++DialogNumber) {
      to.chatNum[DialogNumber].chat = from.chatNum[DialogNumber].chat;
    }
    // Leaves the line counter at 0 once the copy is done, whatever the length of the last talk.
    DialogNumber = 0;
  }
}

// With three talks the valid values of TalkNumber are 0 to 2, so the 3 that start leaves behind
// gives nullptr.
const LevelTalk* ChatBox::current_talk() const {
  const int level = GM->Level;
  if (level < 0 || level >= Lvl_Num.length()) return nullptr;
  const LevelNumber& texts = Lvl_Num[level];
  if (TalkNumber < 0 || TalkNumber >= texts.talk.length()) return nullptr;
  return &texts.talk[TalkNumber];
}

const Dialogues* ChatBox::current_line() const {
  const LevelTalk* talk = current_talk();
  if (!talk || DialogNumber < 0 || DialogNumber >= talk->chatNum.length()) return nullptr;
  return &talk->chatNum[DialogNumber];
}

void ChatBox::show_line(const Dialogues& line) {
  Dialogtext->text = line.chat;
  DialogPhoto->sprite = line.img;
}

// After the start-up copy nothing turns TalkNumber back, so the box's own operations normally
// find no current talk; they then leave the dialogue to the level zone and do nothing.
void ChatBox::LevelStatements() {
  const LevelTalk* talk = current_talk();
  if (!talk) return;
  const int n = talk->chatNum.length();
  const int d = DialogNumber;
  // With three lines, d = 0 and d = 1 show a line and move on, and d = 2 ends the talk. With no
  // lines n - 1 is -1, neither branch matches and nothing is shown.
  if (d < n - 1) {
    show_line(talk->chatNum[d]);
    WorkingDialogues();
  } else if (d == n - 1) {
    show_line(talk->chatNum[d]);
    DialoguesEnd();
  }
}

void ChatBox::WorkingDialogues() {
  DialogBox->set_active(true);
  NextBtn->set_active(true);
  D_OffBtn->set_active(false);
  // The current line is already on screen, so this selects the one the next LevelStatements call
  // shows. DialoguesEnd does not advance, which lets BoxOff still read the last line.
  DialogNumber += 1;
  GM->Joystick->set_active(false);
}

void ChatBox::DialoguesEnd() {
  const Dialogues* line = current_line();
  if (!line) return;
  DialogBox->set_active(true);
  NextBtn->set_active(false);
  D_OffBtn->set_active(true);
  // The win is just remembered here; BoxOff acts on it when the box closes.
  if (line->AllowWin) levelUp = true;
}

// Works in two parts. Sending off waiting Models, hiding the box and giving the joystick back need
// no current line; the checkpoint, the talk counter, the controls and the win do.
void ChatBox::BoxOff() {
  if (WalkAfterChat) {
    for (Ref<SceneObject>& member : Models) {
      if (member) set_walking(*member, true);
    }
    WalkAfterChat = false;
  }
  DialogBox->set_active(false);
  GM->Joystick->set_active(true);

  // Fetched before the counters change: looked up after the increment below, it would belong to
  // the next talk or be nullptr.
  const Dialogues* line = current_line();
  if (!line) return;
  if (line->AfterTalkCheckPoint) line->AfterTalkCheckPoint->set_active(true);
  TalkNumber += 1;
  DialogNumber = 0;
  if (InCar) {
    InCar = false;
    GM->VehicleCanvas->set_enabled(true);
  } else {
    GM->CharacterControls();
  }
  if (levelUp) {
    GM->LevelComplete();
    GM->GuiOff();
  }
  set_enabled(false);
}

}  // namespace hollyfen
