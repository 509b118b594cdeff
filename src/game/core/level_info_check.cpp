#include "game/core/level_info_check.h"

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(LevelInfoCheck, myPanel, myText);
HOLLYFEN_REQUIRED(LevelInfoCheck, myPanel, myText);

void LevelInfoCheck::on_enable() { start_routine(Check()); }

Routine LevelInfoCheck::Check() {
  co_await wait(0.5f);
  const bool shown = !myText->text.empty();
  myPanel->set_active(shown);
  myText->object().set_active(shown);
}

}  // namespace hollyfen
