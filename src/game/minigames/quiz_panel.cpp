/*
 * Runs the quiz as a loop of timed routines around one index, count. Ask shows the heading and
 * then the question, CheckAnswer judges the tapped button, and NextQuestion marks a right answer,
 * then calls Ask again or ends the level. CheckAnswer leaves the tapped button in ClickedButton
 * for NextQuestion, and advancing keeps further answers out until the question is hidden.
 */
#include "game/minigames/quiz_panel.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(QuizPanel, MainPanel, questions, tick, cross, green, orange, red, headingText);
HOLLYFEN_OPERATIONS(QuizPanel, CheckAnswer);
HOLLYFEN_REQUIRED(QuizPanel, MainPanel, tick, cross, headingText);
HOLLYFEN_LINT(QuizPanel, [](const QuizPanel& quiz, LintReport& report) {
  if (quiz.questions.empty()) report.problem("questions", "a quiz needs at least one question");
});

namespace {
constexpr float kPanelDelay = 4.0f;
constexpr float kQuestionDelay = 0.5f;
constexpr float kMarkShown = 1.0f;
}  // namespace

void QuizPanel::start() {
  GM = find<GameManager>();
  start_routine(Ask());
}

// The long wait is spent only while the panel is hidden: the first question then appears after 4 +
// 0.5 s, later ones, with the panel up, after 0.5 s.
Routine QuizPanel::Ask() {
  if (!MainPanel->active_self()) {
    co_await wait(kPanelDelay);
    MainPanel->set_active(true);
  }
  // The total shown is the quiz's six questions, whatever the list holds.
  headingText->text = "Question No. " + std::to_string(count + 1) + " / 6";
  co_await wait(kQuestionDelay);
  questions[count]->set_active(true);
}

void QuizPanel::CheckAnswer(int ans) {
  // The question is answered: a second tap in the frame before the right answer is disabled
  // would move on twice and skip a question.
  if (advancing) return;
  cross->set_active(false);
  tick->set_active(false);
  ClickedButton = ui().current_selection();
  // Any non-zero ans counts as right; a wrong one leaves advancing false, so the player may try
  // another button at once.
  if (ans != 0) {
    advancing = true;
    start_routine(NextQuestion());
  } else {
    cross->set_active(true);
    required_component<Button>(ClickedButton).interactable = false;
    required_component<Image>(ClickedButton).sprite = red;
  }
  start_routine(MarkOff());
}

Routine QuizPanel::MarkOff() {
  co_await wait(kMarkShown);
  cross->set_active(false);
  tick->set_active(false);
}

Routine QuizPanel::NextQuestion() {
  co_await next_frame();
  tick->set_active(true);
  required_component<Button>(ClickedButton).interactable = false;
  required_component<Image>(ClickedButton).sprite = green;
  co_await wait(kMarkShown);
  questions[count]->set_active(false);
  advancing = false;
  // count is zero-based: of six questions, the one at 4 moves on (4 < 5) and the one at 5 wins the
  // level.
  if (count < questions.length() - 1) {
    count += 1;
    start_routine(Ask());
  } else {
    GM->LevelComplete();
    object().set_active(false);
  }
}

}  // namespace hollyfen
