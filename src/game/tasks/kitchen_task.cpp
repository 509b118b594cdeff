#include "game/tasks/kitchen_task.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/reference.h"
#include "game/core/required_component.h"
#include "game/minigames/chat_box.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(KitchenTask, GM, Ref, EnableObjects, DisableObject, LateEnableObjects,
                   LateDisableObject, Dialogue, TaskAnim, waitTime, LateWaitTime, WalkAfterTalk,
                   WalkModels, statement);
HOLLYFEN_OPERATIONS(KitchenTask, LateEnables, LateDisables, Enable, Disable);
HOLLYFEN_LINT(KitchenTask, [](const KitchenTask& task, LintReport& report) {
  if (!task.object().get_component<MinimapMarker>()) {
    report.problem(
        "", "a task's object needs a MinimapMarker (it leaves the map when the task starts)");
  }
  if (!task.WalkAfterTalk) return;
  // The walkers' bookkeeping goes to the chat box on the scene's Reference object.
  const ChatBox* chat = nullptr;
  for (const Reference* r : task.scene().find_all<Reference>(true)) {
    if ((chat = r->object().get_component<ChatBox>())) break;
  }
  if (!chat) {
    report.problem("WalkAfterTalk",
                   "walkers after a talk need a ChatBox on the scene's Reference object");
    return;
  }
  if (task.Dialogue && chat->Models.length() < task.WalkModels.length()) {
    report.problem("WalkModels", std::to_string(task.WalkModels.length()) +
                                     " walkers but the ChatBox has only " +
                                     std::to_string(chat->Models.length()) + " Models slots");
  }
});

void KitchenTask::start() {
  GM = find<GameManager>();
  Ref = find<Reference>();
  // Most kitchen tasks leave the line to the level's instruction; one that follows a finished
  // step says where to go, or the line would still ask for what is done.
  if (!statement.empty()) GM->LevelInfoText->text = statement;
}

void KitchenTask::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  SceneObject& entrant = other.object();

  start_routine(WaitforTask());
  required_component<MinimapMarker>(object()).shown = false;
  invoke("LateEnables", LateWaitTime, [this] { LateEnables(); });
  invoke("LateDisables", LateWaitTime, [this] { LateDisables(); });

  if (Dialogue) {
    GM->Chatting();
  } else if (WalkAfterTalk) {
    // No talk to wait for: the walkers set off at once.
    for (const AIWalk& walker : WalkModels) {
      aim_walker(walker);
      set_walking(*walker.Model, true);
    }
  }

  // The player's animation comes before the walkers' bookkeeping with the chat box, so a scene
  // that lacks the chat box still shows the task being done.
  if (TaskAnim) animator_of(entrant).play(TaskAnim.name);

  if (WalkAfterTalk) {
    ChatBox& chat = required_component<ChatBox>(Ref->object());
    chat.WalkAfterChat = true;
    for (int i = 0; i < WalkModels.length(); ++i) {
      aim_walker(WalkModels[i]);
      if (Dialogue) chat.Models[i] = WalkModels[i].Model;
    }
  }
}

Routine KitchenTask::WaitforTask() {
  co_await wait(waitTime);
  Enable();
  Disable();
}

void KitchenTask::LateEnables() {
  if (!Dialogue) GM->Joystick->set_active(true);
  set_all_active(LateEnableObjects, true);
}

void KitchenTask::LateDisables() {
  animator_of(*GM->Player).applyRootMotion = false;
  set_all_active(LateDisableObject, false);
}

void KitchenTask::Enable() { set_all_active(EnableObjects, true); }

void KitchenTask::Disable() { set_all_active(DisableObject, false); }

}  // namespace hollyfen
