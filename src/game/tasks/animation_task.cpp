/*
 * Plays one step of a task in two halves separated by a button press. start claims the shared pick
 * button, and walking in runs taskWait, which sets the scene, frames it and shows the button. The
 * press goes through PlayTheRole to PlayingRole, which plays the sequence, gives back interface
 * and camera as configured, activates Next and destroys this object.
 */
#include "game/tasks/animation_task.h"

#include "game/characters/camera_lerp.h"
#include "game/characters/camera_temp_pos.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_RECORD(animObjs, animObj, AnimName, waitInAnim, Sound, EnableObj, DisableObj);
HOLLYFEN_COMPONENT(AnimationTask, statement, Next, CamTarget, CamLerp, lerpSec, KeepAngle,
                   ControlsOff, PlayerPosition, pickButn, ButtonSprite, AnimObj, Enables, Disables,
                   GM, GM_AudSrc);
HOLLYFEN_OPERATIONS(AnimationTask, PlayTheRole, EnableObjects, DisableObjects);

namespace {
constexpr float kWalkInPause = 1.0f;
constexpr float kGlideView = 2.0f;  // a glide is watched a little longer than a jump
constexpr float kJumpView = 1.0f;
constexpr float kAfterSequence = 1.0f;
}  // namespace

void AnimationTask::start() {
  // The manager must be found first: the audio source and the pick button are both taken from it,
  // replacing whatever the scene had stored in those fields.
  GM = find<GameManager>();
  GM_AudSrc = required_component<AudioSource>(GM->object());
  GM->LevelInfoText->text = statement;
  pickButn = GM->PickItemBtn;
  take_over_pick_button(*this, *pickButn, ButtonSprite, [this] { PlayTheRole(); });
}

void AnimationTask::on_trigger_enter(Collider& other) {
  if (is_player(other)) start_routine(taskWait());
}

// The button appears 3 s after walking in when the camera glides (1 + 2), and 2 s after when it
// jumps or has no target (1 + 1).
Routine AnimationTask::taskWait() {
  GM->GuiOff();
  co_await wait(kWalkInPause);

  EnableObjects();
  DisableObjects();

  if (PlayerPosition) {
    glm::vec3 spot{0.0f};
    place_player(*GM->Player, PlayerPosition->transform(), true, spot);
  }

  if (CamTarget) {
    // The follow camera is switched off before the view is moved; left on, it would compete for
    // the same transform.
    required_component<RPGCamera>(GM->MainCamera).set_enabled(false);
    if (CamLerp) {
      required_component<CameraLerp>(GM->MainCamera).set_enabled(false);
      required_component<CameraTempPos>(GM->MainCamera).set_enabled(false);
      camera_glide(*GM, *CamTarget, lerpSec);
      co_await wait(kGlideView);
    } else {
      Transform& camera = GM->MainCamera->transform();
      camera.set_position(CamTarget->position());
      camera.set_rotation(CamTarget->rotation());
      co_await wait(kJumpView);
    }
  } else {
    co_await wait(kJumpView);
  }

  show_pick_button(*pickButn, kStartLabel);
}

void AnimationTask::PlayTheRole() {
  // The button goes before the sequence starts, so a second press cannot start it again.
  pickButn->object().set_active(false);
  start_routine(PlayingRole());
}

Routine AnimationTask::PlayingRole() {
  // Each entry's wait runs even without an animObj, so an entry can be just a sound, a list switch
  // or a pause. With waits of 2 and 3 s the entries start at 0 and 2 s, and the closing pause runs
  // from 5 to 6 s. An empty list goes straight to that pause.
  for (int i = 0; i < AnimObj.length(); ++i) {
    animObjs& entry = AnimObj[i];
    if (entry.animObj) {
      entry.animObj->object().set_active(true);
      entry.animObj->play(entry.AnimName);
    }
    set_all_active(entry.EnableObj, true);
    set_all_active(entry.DisableObj, false);
    // These sounds belong to the scene being played out and ignore the sound setting.
    if (entry.Sound) GM_AudSrc->play_one_shot(entry.Sound, 1.0f);
    co_await wait(entry.waitInAnim);
  }
  co_await wait(kAfterSequence);

  if (!ControlsOff) GM->GuiOn();

  // With KeepAngle this block is skipped, so the follow camera switched off in taskWait stays off
  // for whatever comes next.
  if (CamTarget && !KeepAngle) {
    if (CamLerp) {
      camera_glide_return(*GM);
      // The camera components come back only once the time of the return glide has passed, so they
      // do not pull at the camera on its way.
      co_await wait(lerpSec);
      required_component<CameraLerp>(GM->MainCamera).set_enabled(true);
      required_component<RPGCamera>(GM->MainCamera).set_enabled(true);
    } else {
      // The follow camera takes over from the view it was jumped to.
      required_component<RPGCamera>(GM->MainCamera).set_enabled(true);
    }
  }

  if (Next) Next->set_active(true);
  // Destruction comes last, after Next is on, because this routine belongs to the object being
  // destroyed.
  destroy(object());
}

void AnimationTask::EnableObjects() { set_all_active(Enables, true); }

void AnimationTask::DisableObjects() { set_all_active(Disables, false); }

}  // namespace hollyfen
