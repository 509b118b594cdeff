#pragma once
// The dialogue table of every level in one place: before its first frame the chat box writes
// the played level's line texts into that level zone's talks. It also has dialogue-box
// operations of its own and, when its box is closed, sends off the family members a kitchen
// task asked to walk after the talk.

#include "game/core/level_enbales_disables.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;
class Image;
class Text;

// The talks of one level, in the zone's shape; only the texts are copied into the zone.
struct LevelNumber {
  List<LevelTalk> talk;
};

class ChatBox : public Behaviour {
 public:
  Ref<SceneObject> DialogBox;
  Ref<SceneObject> NextBtn;
  Ref<SceneObject> D_OffBtn;
  Ref<Text> Dialogtext;
  Ref<Image> DialogPhoto;
  Ref<GameManager> GM;
  int TalkNumber = 0;          // the current talk
  int DialogNumber = 0;        // the current line of that talk
  bool InCar = false;          // closing gives the car controls back instead of the walking ones
  bool levelUp = false;        // the last line shown allows the level to be won
  List<LevelNumber> Lvl_Num;   // index = level number
  bool WalkAfterChat = false;  // closing the box sends Models walking (set by a kitchen task)
  List<Ref<SceneObject>> Models;

  void start() override;

  void LevelStatements();
  void WorkingDialogues();
  void DialoguesEnd();
  void BoxOff();

 private:
  // The current talk and line in this table, or nullptr when there is none.
  [[nodiscard]] const LevelTalk* current_talk() const;
  [[nodiscard]] const Dialogues* current_line() const;
  void show_line(const Dialogues& line);
};

}  // namespace hollyfen
