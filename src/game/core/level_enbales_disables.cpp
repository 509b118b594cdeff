/*
 * Steps through a zone's talks using two indexes, talkNum and dialogueNum. Statement shows the
 * current line and hands over to WorkingDialogues, which moves the index on, or for the last line
 * to DialoguesEnd, which leaves it in place. The Next button calls Statement again; the close
 * button calls BoxOff, whose Close routine ends the talk, switches its end lists and steps to the
 * next one. A win is only noted in levelUp while the last line shows, and is carried out in Close.
 */
#include "game/core/level_enbales_disables.h"

#include <nlohmann/json.hpp>

#include "game/characters/camera_temp_pos.h"
#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/scene_switches.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_RECORD(Dialogues, chat, img, AllowWin, ChatEnable, ChatDisable, AfterTalkCheckPoint, Me,
                Player, PlayerAnim, Other, OtherPerson, OppAnim);
HOLLYFEN_RECORD(LevelTalk, chatNum, ChatEndEnable, ChatEndDisable);
HOLLYFEN_COMPONENT(LevelEnbalesDisables, level_Statement, LevelPosition, CamAngle, Level_Enables,
                   Level_Disables, talk, GM, dialogueNum, talkNum, InstructionAtStart,
                   WalkAfterChat, Models, controlOff, PlayerStartingAnimation);
HOLLYFEN_OPERATIONS(LevelEnbalesDisables, Statement, BoxOff);
HOLLYFEN_LINT(LevelEnbalesDisables, [](const LevelEnbalesDisables& zone, LintReport& report) {
  for (int t = 0; t < zone.talk.length(); ++t) {
    const LevelTalk& talk = zone.talk[t];
    if (talk.chatNum.empty()) {
      report.problem("talk/" + std::to_string(t) + "/chatNum", "a talk needs at least one line");
    }
    for (int d = 0; d < talk.chatNum.length(); ++d) {
      const Dialogues& line = talk.chatNum[d];
      const std::string at = "talk/" + std::to_string(t) + "/chatNum/" + std::to_string(d);
      // Statement looks up the animation controller on OtherPerson as soon as Other is set, so the
      // two belong together.
      if (line.Other && !line.OtherPerson) {
        report.problem(at + "/OtherPerson", "a line with Other set needs the other speaker");
      }
      // AllowWin is read in DialoguesEnd, which runs for the last line, so the flag would do
      // nothing on an earlier one.
      if (line.AllowWin && d != talk.chatNum.length() - 1) {
        report.problem(at + "/AllowWin", "only a talk's last line can allow the win");
      }
    }
  }
});

void LevelEnbalesDisables::start() {
  GM = find<GameManager>();
  // Enables goes first, so an object named in both lists ends up off.
  Enables();
  Disables();
  dialogueNum = 0;
  talkNum = 0;
  required_component<Button>(GM->NextBtn).onClick.add_listener(*this, [this] { Statement(); });
  required_component<Button>(GM->D_OffBtn).onClick.add_listener(*this, [this] { BoxOff(); });
}

void LevelEnbalesDisables::Enables() { set_all_active(Level_Enables, true); }
void LevelEnbalesDisables::Disables() { set_all_active(Level_Disables, false); }

void LevelEnbalesDisables::Statement() {
  GM->NextBtn->set_active(false);
  LevelTalk& t = talk[talkNum];
  const Dialogues& d = t.chatNum[dialogueNum];
  const int n = t.chatNum.length();
  if (d.Me) required_component<AnimationController>(GM->Player).play(d.PlayerAnim.name);
  if (d.Other) required_component<AnimationController>(d.OtherPerson).play(d.OppAnim.name);
  // In a talk of three lines, indexes 0 and 1 take the first branch and 2 takes the second, where
  // Next stays hidden and the close button appears instead.
  if (dialogueNum < n - 1) {
    show_line(d);
    WorkingDialogues();
  } else if (dialogueNum < n) {
    show_line(d);
    DialoguesEnd();
  }
}

void LevelEnbalesDisables::show_line(const Dialogues& d) {
  GM->Dialogtext->text = d.chat;
  GM->DialogPhoto->sprite = d.img;
}

void LevelEnbalesDisables::WorkingDialogues() {
  Dialogues& d = talk[talkNum].chatNum[dialogueNum];
  if (d.AfterTalkCheckPoint) d.AfterTalkCheckPoint->set_active(true);
  set_all_active(d.ChatEnable, true);
  set_all_active(d.ChatDisable, false);
  GM->GuiOff();
  GM->CharacterControlsOff();
  GM->DialogBox->set_active(true);
  start_routine(NextButton());
  GM->D_OffBtn->set_active(false);
  dialogueNum += 1;
}

// Holds Next back for a second after each line, so a quick double press cannot skip one.
Routine LevelEnbalesDisables::NextButton() {
  co_await wait(1.0f);
  GM->NextBtn->set_active(true);
}

void LevelEnbalesDisables::DialoguesEnd() {
  Dialogues& d = talk[talkNum].chatNum[dialogueNum];
  set_all_active(d.ChatEnable, true);
  set_all_active(d.ChatDisable, false);
  GM->GuiOff();
  GM->CharacterControlsOff();
  GM->DialogBox->set_active(true);
  GM->NextBtn->set_active(false);
  start_routine(CloseButton());
  // Only recorded here: the level is completed in Close, once the player has dismissed the box.
  if (d.AllowWin) levelUp = true;
  if (d.AfterTalkCheckPoint) d.AfterTalkCheckPoint->set_active(true);
}

Routine LevelEnbalesDisables::CloseButton() {
  co_await wait(1.0f);
  GM->D_OffBtn->set_active(true);
}

void LevelEnbalesDisables::BoxOff() {
  CameraTempPos* temp = GM->MainCamera->get_component<CameraTempPos>();
  if (temp && temp->enabled()) temp->CameraComeBack();
  // Hidden at once, so a second press cannot start Close again and step past a talk.
  GM->D_OffBtn->set_active(false);
  start_routine(Close());
}

Routine LevelEnbalesDisables::Close() {
  if (WalkAfterChat) {
    for (Ref<SceneObject>& member : Models) {
      if (!member) continue;
      required_component<NavAgent>(member).set_enabled(true);
      required_component<NavMeshTest>(member).set_enabled(true);
    }
    // Cleared so that closing a later talk of this zone does not send the members off again.
    WalkAfterChat = false;
  }
  GM->DialogBox->set_active(false);
  // Holds for one closing only; the next one gives controls and interface back.
  if (controlOff) {
    controlOff = false;
  } else {
    GM->CharacterControls();
    GM->GuiOn();
  }
  LevelTalk& t = talk[talkNum];
  set_all_active(t.ChatEndEnable, true);
  set_all_active(t.ChatEndDisable, false);
  co_await next_frame();
  if (levelUp) {
    GM->LevelComplete();
    // Needed even though the talk had them off, because the branch above may just have turned both
    // back on.
    GM->CharacterControlsOff();
    GM->GuiOff();
    GM->VehicleCanvas->set_enabled(false);
  }
  // DialoguesEnd left the index on the last line, so it goes back to 0 for the next talk.
  dialogueNum = 0;
  talkNum += 1;
}

void LevelEnbalesDisables::PlayerAnimationAtInstructions(AnimationController& controller) {
  if (PlayerStartingAnimation) controller.play(PlayerStartingAnimation.name);
}

void LevelEnbalesDisables::dump_state(nlohmann::json& out) const { out["levelUp"] = levelUp; }

}  // namespace hollyfen
