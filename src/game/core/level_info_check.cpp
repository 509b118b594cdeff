/*
 * Keeps a text and its panel shown or hidden together, according to whether the text is empty.
 * Each enabling restarts the half-second wait in Check; after that, update repeats the test every
 * frame, but only for the game manager's information line.
 */
#include "game/core/level_info_check.h"

#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(LevelInfoCheck, myPanel, myText);
HOLLYFEN_REQUIRED(LevelInfoCheck, myPanel, myText);

void LevelInfoCheck::on_enable() {
  checked_ = false;
  start_routine(Check());
}

void LevelInfoCheck::update() {
  if (checked_ && is_level_line()) follow_text();
}

Routine LevelInfoCheck::Check() {
  co_await wait(0.5f);
  checked_ = true;
  follow_text();
}

bool LevelInfoCheck::is_level_line() {
  if (!gm_) gm_ = find<GameManager>();
  const GameManager* gm = gm_.try_get();
  return gm && gm->LevelInfoText.try_get() == myText.try_get();
}

void LevelInfoCheck::follow_text() {
  if (myText->text.empty() && is_level_line()) {
    // The instruction is written into the text itself, so the test below and later frames find it
    // filled.
    const LevelEnbalesDisables* zone = gm_->PlayerPosition.try_get();
    if (zone) myText->text = zone->level_Statement;
  }
  const bool shown = !myText->text.empty();
  if (myPanel->active_self() != shown) myPanel->set_active(shown);
  if (myText->object().active_self() != shown) myText->object().set_active(shown);
}

}  // namespace hollyfen
