#include "game/tasks/pick_tray.h"

#include "game/core/game_manager.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PickTray, Next, EnableObjects, DisableObjects, DelayTime, DropTray, Character,
                   GM);
HOLLYFEN_OPERATIONS(PickTray, EnableDisables, Enables, Disables);
HOLLYFEN_REQUIRED(PickTray, Next);

namespace {
constexpr float kBeforePose = 1.0f;
}  // namespace

void PickTray::start() { GM = find<GameManager>(); }

// The volume stays on: walking in again before the end starts a second round, and the first
// end removes the step together with whatever the second one still had pending.
void PickTray::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  Character = other.object();
  start_routine(waitTrayWork());
}

Routine PickTray::waitTrayWork() {
  GM->Joystick->set_active(false);
  co_await wait(kBeforePose);
  // A drop step sets the pose the player already holds and clears it at the end.
  animator_of(*Character).set_bool("tray", true);
  invoke("EnableDisables", DelayTime, [this] { EnableDisables(); });
}

void PickTray::EnableDisables() {
  if (DropTray) animator_of(*Character).set_bool("tray", false);
  Next->set_active(true);
  GM->Joystick->set_active(true);
  Enables();
  Disables();
  destroy(object());
}

void PickTray::Enables() { set_all_active(EnableObjects, true); }

void PickTray::Disables() { set_all_active(DisableObjects, false); }

}  // namespace hollyfen
