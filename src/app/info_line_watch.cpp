#include "app/info_line_watch.h"

#include "game/core/game_manager.h"
#include "game/core/level_info_check.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/movement_controls.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace hollyfen {

void InfoLineWatch::look(Runtime& runtime, const std::string& doing, double settle) {
  const GameManager* gm = runtime.scene().find<GameManager>();
  const Text* line = gm ? gm->LevelInfoText.try_get() : nullptr;
  // Only moments where the player is in control and the play interface is up count: talks,
  // panels, tasks and cut scenes hide the line on purpose.
  const bool in_control = gm && runtime.scene().find<LevelInfoCheck>() &&
                          runtime.time().time_scale() > 0.0f && movement_controls_shown(runtime) &&
                          !Ui::shown(gm->PopupCanvas->object());
  const bool told = line && !line->text.empty() && Ui::shown(line->object());
  const double now = runtime.time().unscaled_time();
  if (!in_control || told) {
    empty_since_ = -1.0;
    return;
  }
  if (empty_since_ < 0.0) empty_since_ = now;
  if (now - empty_since_ < settle || reported_level_ == gm->Level) return;
  reported_level_ = gm->Level;
  faults_.insert("level " + std::to_string(gm->Level) + ": the information line is " +
                 (line && !line->text.empty() ? "hidden" : "empty") + " while the player plays (" +
                 doing + ")");
}

}  // namespace hollyfen
