#pragma once
// The level-information line: what the player should do now. Half a second after the line is
// shown (the play interface comes back) it is checked, and from then on it follows its text
// every frame: a step that writes its instruction later shows it at once. A step with no
// instruction of its own (a ring on the way, a seat, a kitchen task) and a task that cleared
// the line leave it empty; it then shows the level's instruction, so a player is never left
// without a hint. Only a level without any instruction hides the line. On any other text the
// component makes only the one check: shown if it has text, else hidden with its panel.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;
class Text;

class LevelInfoCheck : public Behaviour {
 public:
  Ref<SceneObject> myPanel;  // the line's background
  Ref<Text> myText;

  void on_enable() override;
  void update() override;

 private:
  Routine Check();
  void follow_text();
  // Whether this is the game manager's information line (LevelInfoText); other texts get the
  // one check only (a level may use one to switch a panel off when the interface comes back).
  [[nodiscard]] bool is_level_line();

  Ref<GameManager> gm_;
  bool checked_ = false;  // the first check since the line was shown has been made
};

}  // namespace hollyfen
