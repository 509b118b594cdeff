#include "game/tasks/perform_task.h"

#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "game/tasks/zone_talks.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PerformTask, playerposition_xz, statement, GM, EnableObjects, DisableObject,
                   LateEnableObjects, LateDisableObject, Dialogue, TaskAnim, OnCar, waitTime,
                   LateWaitTime, WalkAfterTalk, KeepControlsOff, KeepAngle, TempPlayer,
                   PlayerPosition, pos, CamPos, GM_AudSrc, Sound, WalkModels);
HOLLYFEN_OPERATIONS(PerformTask, LateEnables, LateDisables, RideAgain, Enable, Disable,
                    SoundEffect);
HOLLYFEN_LINT(PerformTask, [](const PerformTask& task, LintReport& report) {
  if (!task.object().get_component<MinimapMarker>()) {
    report.problem(
        "", "a task's object needs a MinimapMarker (it leaves the map when the task starts)");
  }
  if (task.Dialogue && task.WalkAfterTalk) {
    check_models_slots(task.object(), task.WalkModels.length(), report);
  }
});

namespace {

// Drag that brings the car to a halt at a stop, and the driving value it gets back.
constexpr float kTaskHaltDrag = 6.0f;
constexpr float kTaskDrivingDrag = 0.05f;
constexpr float kRideAgainDelay = 2.0f;
// The camera post holds its view this long before the task goes on.
constexpr float kPostHold = 1.0f;

}  // namespace

void PerformTask::start() {
  GM = find<GameManager>();
  GM_AudSrc = required_component<AudioSource>(GM->object());
  GM->LevelInfoText->text = statement;
}

void PerformTask::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  TempPlayer = other.object();
  GM->GuiOff();
  // An earlier task may have told the zone that it left the controls on; they are off now, so
  // the next talk has to bring them back unless this task says otherwise below.
  GM->PlayerPosition->controlOff = false;

  start_routine(WaitforTask());
  invoke("LateEnables", LateWaitTime, [this] { LateEnables(); });
  invoke("LateDisables", LateWaitTime, [this] { LateDisables(); });

  required_component<MinimapMarker>(object()).shown = false;

  if (PlayerPosition) place_player(*TempPlayer, *PlayerPosition, pos, playerposition_xz);

  // The active level zone keeps the flags for the talk that follows.
  if (Dialogue) {
    if (KeepControlsOff) GM->PlayerPosition->controlOff = true;
    GM->Chatting();
  }

  if (WalkAfterTalk) {
    LevelEnbalesDisables& zone = *GM->PlayerPosition;
    zone.WalkAfterChat = true;
    for (int i = 0; i < WalkModels.length(); ++i) {
      const AIWalk& walker = WalkModels[i];
      aim_walker(walker);
      set_walking(*walker.Model, false);  // he waits for the talk where he stands
      if (Dialogue) zone.Models[i] = walker.Model;
    }
  }
}

Routine PerformTask::WaitforTask() {
  co_await wait(waitTime);
  if (OnCar) {
    required_component<RigidBody>(GM->Car).drag = kTaskHaltDrag;
    GM->VehicleCanvas->set_enabled(false);
    invoke("RideAgain", kRideAgainDelay, [this] { RideAgain(); });
  }
  if (CamPos) {
    camera_post(*GM, *CamPos);
    // The follow camera turns the character to its heading while the stick is held, and a held
    // key walks her on: it still was when the trigger was entered. Put her on the marker again
    // now the camera holds still, so the post frames her as it was laid out to.
    if (PlayerPosition) place_player(*TempPlayer, *PlayerPosition, pos, playerposition_xz);
    co_await wait(kPostHold);
  }
  if (Sound) SoundEffect();
  if (TaskAnim) animator_of(*TempPlayer).play(TaskAnim.name);
  Enable();
  Disable();
}

void PerformTask::LateEnables() {
  if (!Dialogue) {
    if (!KeepControlsOff) {
      GM->GuiOn();
      // The zone's next talk then leaves the controls as this task left them.
      GM->PlayerPosition->controlOff = true;
    }
    if (CamPos && !KeepAngle) camera_post_return(*GM);
  }
  set_all_active(LateEnableObjects, true);
}

void PerformTask::LateDisables() {
  if (TaskAnim) animator_of(*TempPlayer).applyRootMotion = false;
  set_all_active(LateDisableObject, false);
}

void PerformTask::RideAgain() { required_component<RigidBody>(GM->Car).drag = kTaskDrivingDrag; }

void PerformTask::Enable() { set_all_active(EnableObjects, true); }

void PerformTask::Disable() { set_all_active(DisableObject, false); }

void PerformTask::SoundEffect() { play_task_sound(*this, *GM_AudSrc, Sound); }

}  // namespace hollyfen
