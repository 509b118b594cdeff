#include "game/tasks/pick_me.h"

#include "game/core/game_manager.h"
#include "game/core/reference.h"
#include "game/tasks/task_steps.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PickMe, Ref, GM, statement);

void PickMe::start() {
  GM = find<GameManager>();
  // A trail of these says where it leads; without a text the line is left alone.
  if (!statement.empty()) GM->LevelInfoText->text = statement;
}

void PickMe::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  destroy(object());
}

}  // namespace hollyfen
