/*
 * Steps through the dance with count as the index into both the figures and their buttons. Begin
 * shows the first button, and each press runs Figure, which hides that button, waits, then shows
 * the next or ends the level. With no button shown during a figure, count moves on once per press.
 */
#include "game/tasks/do_the_dance.h"

#include "game/core/game_manager.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(DoTheDance, GM, Anims, DanceButtons, OtherPlayers, Player, count);
HOLLYFEN_OPERATIONS(DoTheDance, Dance);
HOLLYFEN_REQUIRED(DoTheDance, Player);
HOLLYFEN_LINT(DoTheDance, [](const DoTheDance& dance, LintReport& report) {
  if (dance.Anims.length() < 5) report.problem("Anims", "the dance needs five figures");
  if (dance.DanceButtons.length() < 5)
    report.problem("DanceButtons", "the dance needs a button for each of its five figures");
});

namespace {
// A zero-based index: the figure at 3 raises count to 4, and the one at 4 wins. Entries beyond the
// fifth are not reached.
constexpr int kLastFigure = 4;
constexpr float kFigureTime = 4.0f;
}  // namespace

void DoTheDance::start() {
  GM = find<GameManager>();
  start_routine(Begin());
}

Routine DoTheDance::Begin() {
  GM->CharacterControlsOff();
  GM->GuiOff();
  co_await wait(2.0f);
  DanceButtons[count]->set_active(true);
}

void DoTheDance::Dance() { start_routine(Figure()); }

Routine DoTheDance::Figure() {
  GM->CharacterControlsOff();
  AnimationController& lead = animator_of(*Player);
  // Only the lead's speed is reset; the others dance at whatever speed their controllers have.
  lead.speed = 1.0f;
  const std::string& figure = Anims[count].name;
  lead.play(figure);
  for (Ref<SceneObject>& member : OtherPlayers) animator_of(*member).play(figure);
  DanceButtons[count]->set_active(false);
  co_await wait(kFigureTime);
  if (count >= kLastFigure) {
    GM->LevelComplete();
  } else {
    count += 1;
    DanceButtons[count]->set_active(true);
  }
}

}  // namespace hollyfen
