#pragma once
// A level zone: what makes one of the forty levels that level. It switches its objects when
// the zone starts, gives the start point, the camera's first angle and the instruction, and
// plays the level's talks line by line in the game manager's dialogue box.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class AnimationController;
class GameManager;

// One dialogue line.
struct Dialogues {
  std::string chat;
  Sprite img;             // the speaker's picture
  bool AllowWin = false;  // on a talk's last line: closing the talk wins the level
  List<Ref<SceneObject>> ChatEnable;
  List<Ref<SceneObject>> ChatDisable;
  Ref<SceneObject> AfterTalkCheckPoint;  // optional, activated when the line is shown
  bool Me = false;                       // the playable character plays PlayerAnim
  Ref<SceneObject> Player;               // kept for the scene; the gesture goes to GM's Player
  AnimationClip PlayerAnim;
  bool Other = false;  // OtherPerson plays OppAnim
  Ref<SceneObject> OtherPerson;
  AnimationClip OppAnim;
};

// One talk: its lines and what closing it switches.
struct LevelTalk {
  List<Dialogues> chatNum;
  List<Ref<SceneObject>> ChatEndEnable;
  List<Ref<SceneObject>> ChatEndDisable;
};

class LevelEnbalesDisables : public Behaviour {
 public:
  std::string level_Statement;     // the level's instruction
  Ref<SceneObject> LevelPosition;  // start point of the playable character
  float CamAngle = 0.0f;           // the follow camera's first heading, degrees
  List<Ref<SceneObject>> Level_Enables;
  List<Ref<SceneObject>> Level_Disables;
  List<LevelTalk> talk;
  Ref<GameManager> GM;
  int dialogueNum = 0;  // next line within the current talk
  int talkNum = 0;      // the current talk
  bool InstructionAtStart = false;
  bool WalkAfterChat = false;  // closing the talk sends Models walking (one-shot)
  List<Ref<SceneObject>> Models;
  bool controlOff = false;  // closing the talk leaves the interfaces off (one-shot)
  AnimationClip PlayerStartingAnimation;

  void start() override;
  void dump_state(nlohmann::json& out) const override;

  void Statement();
  void WorkingDialogues();
  void DialoguesEnd();
  void BoxOff();
  void PlayerAnimationAtInstructions(AnimationController& controller);

  [[nodiscard]] bool level_up() const { return levelUp; }

 private:
  Routine NextButton();
  Routine CloseButton();
  Routine Close();
  void Enables();
  void Disables();
  void show_line(const Dialogues& d);

  bool levelUp = false;
};

}  // namespace hollyfen
