/*
 * Shows tutorial steps one at a time: Step reveals a step's objects on a timer and brings up
 * OkButton last, and chaloOk clears the step and starts the next, with counter as their shared
 * position.
 */
#include "game/core/tutorial.h"

#include "game/core/game_manager.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_RECORD(Ttutorial, Image, Arrow, Text);
HOLLYFEN_COMPONENT(Tutorial, tt, OkButton, counter, GM);
HOLLYFEN_OPERATIONS(Tutorial, chaloOk);
HOLLYFEN_REQUIRED(Tutorial, OkButton);
HOLLYFEN_LINT(Tutorial, [](const Tutorial& t, LintReport& r) {
  if (t.tt.empty()) r.problem("tt", "a tutorial needs at least one step");
});

void Tutorial::start() {
  counter = 0;
  GM = find<GameManager>();
  start_routine(Step());
}

Routine Tutorial::Step() {
  Ttutorial& step = tt[counter];
  co_await wait(0.5f);
  step.Image->set_active(true);
  co_await wait(0.5f);
  step.Arrow->set_active(true);
  co_await wait(0.5f);
  step.Text->set_active(true);
  co_await wait(2.0f);
  OkButton->set_active(true);
}

void Tutorial::chaloOk() {
  // With three steps, counter 0 and 1 move on, while 2 hands over to the game manager and leaves
  // counter as it is.
  if (counter >= tt.length() - 1) {
    GM->LevelInstructions();
    return;
  }
  Ttutorial& step = tt[counter];
  step.Arrow->set_active(false);
  step.Text->set_active(false);
  OkButton->set_active(false);
  counter += 1;
  start_routine(Step());
}

}  // namespace hollyfen
