#include "game/tasks/pick_me.h"

#include "game/core/game_manager.h"
#include "game/core/reference.h"
#include "game/tasks/task_steps.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PickMe, Ref, GM);

void PickMe::start() { GM = find<GameManager>(); }

void PickMe::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  destroy(object());
}

}  // namespace hollyfen
