#pragma once
// A multiple-choice quiz of question objects shown one after the other under the heading
// "Question No. n / 6". A wrong answer is marked with a cross, turns red and is disabled; the
// right one turns green with a tick and the next question follows. The player cannot fail:
// after the last right answer the level is won.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;
class Text;

class QuizPanel : public Behaviour {
 public:
  Ref<SceneObject> MainPanel;        // background, heading, marks; may start inactive
  List<Ref<SceneObject>> questions;  // one per question, in order, all inactive at start
  Ref<SceneObject> tick;             // right-answer mark
  Ref<SceneObject> cross;            // wrong-answer mark
  Sprite green;                      // picture of a button answered right
  Sprite orange;                     // kept for the scene; the quiz does not use it
  Sprite red;                        // picture of a button answered wrong
  Ref<Text> headingText;

  void start() override;

  void CheckAnswer(int ans);

  [[nodiscard]] int current_question() const { return count; }

 private:
  Routine Ask();
  Routine NextQuestion();
  Routine MarkOff();

  int count = 0;
  bool advancing = false;  // a right answer is being marked
  Ref<SceneObject> ClickedButton;
  Ref<GameManager> GM;
};

}  // namespace hollyfen
