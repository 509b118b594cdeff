/*
 * Runs one carry step from the button press to the hand-over. The trigger callbacks remember the
 * player and show or hide the shared pick button, whose press starts the routine abc. That routine
 * sets the order of everything after it, while update moves the item only as long as the routine
 * keeps Pick true. It ends by switching Next on and destroying its own object.
 */
#include "game/tasks/updated_pick.h"

#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(UpdatedPick, statement, Next, ButtonSprite, Pickeditem, DropItem, tempPickPlace,
                   tempPickRotation, EnableObjects, DisableObjects, DropTray, keepAngle, Camlerp,
                   lerpTime, CamPos, Character, playerposition_xz, Rotation, Pos, TwoHands, Pick,
                   KeepControlsOff, pickButn, GM, GM_AudSrc, Sound, DelayOnOff, ExtraDelay);
HOLLYFEN_OPERATIONS(UpdatedPick, PickDrop, Enables, Disables, SoundEffect);
HOLLYFEN_REQUIRED(UpdatedPick, Next, Pickeditem, DropItem);

namespace {
constexpr float kPickSettle = 0.02f;
constexpr float kPickCameraHold = 1.0f;
constexpr float kPickGlideTail = 0.5f;
}  // namespace

void UpdatedPick::start() {
  GM = find<GameManager>();
  GM_AudSrc = required_component<AudioSource>(GM->object());
  GM->LevelInfoText->text = statement;
  pickButn = GM->PickItemBtn;
  take_over_pick_button(*this, *pickButn, ButtonSprite, [this] { PickDrop(); });
}

void UpdatedPick::on_trigger_stay(Collider& other) {
  if (!is_player(other)) return;
  Character = other.object();
  // The label is worked out again on each stay call, so it follows a pose that changes while the
  // player stands here.
  show_pick_button(*pickButn, carry_label(*Character));
}

void UpdatedPick::on_trigger_exit(Collider& other) {
  if (is_player(other)) pickButn->object().set_active(false);
}

void UpdatedPick::update() {
  if (!Pick) return;
  // The share is of the way still left, so the item slows as it nears its goal: with DelayOnOff
  // 0.5 and a 0.02 s frame it covers 4 % of the rest.
  glide_towards(Pickeditem->transform(), DropItem->transform(),
                glide_share(time().delta_time(), DelayOnOff));
}

void UpdatedPick::PickDrop() { start_routine(abc()); }

Routine UpdatedPick::abc() {
  // The volume goes before the button is hidden; a further stay call would show the button again
  // in mid-carry.
  required_component<BoxCollider>(object()).set_enabled(false);
  pickButn->object().set_active(false);
  GM->GuiOff();
  co_await wait(kPickSettle);

  if (Rotation) place_player(*Character, Rotation->transform(), Pos, playerposition_xz);
  co_await wait(kPickSettle);

  // The glide runs on while the item is carried; a post holds its view first.
  if (Camlerp) {
    camera_glide(*GM, *Camlerp, lerpTime);
  } else if (CamPos) {
    camera_post(*GM, *CamPos);
    co_await wait(kPickCameraHold);
  }

  // Read before Pick lets update move this same transform, otherwise the starting place would be
  // lost.
  tempPickPlace = Pickeditem->transform().position();
  tempPickRotation = Pickeditem->transform().rotation();
  Pickeditem->set_active(true);
  if (Sound) SoundEffect();
  Pick = true;
  animator_of(*Character).set_bool(TwoHands ? "tray" : "OneHandTray", true);
  // With DelayOnOff 0.5 this waits 1 s, two time constants, which leaves roughly 13 % of the way;
  // swapping the item for DropItem below covers that gap.
  co_await wait(DelayOnOff + kPickGlideTail);

  if (DropTray) {
    AnimationController& pose = animator_of(*Character);
    pose.set_bool("OneHandTray", false);
    pose.set_bool("tray", false);
  }
  Enables();
  Disables();
  Pickeditem->set_active(false);
  DropItem->set_active(true);
  Pick = false;
  Pickeditem->transform().set_position(tempPickPlace);
  Pickeditem->transform().set_rotation(tempPickRotation);

  // The interface waits for the camera: a glide back takes its own time plus ExtraDelay, a post 1
  // s plus ExtraDelay, even when keepAngle leaves the view parked.
  if (Camlerp) {
    camera_glide_return(*GM);
    co_await wait(camera_glide_time(*GM));
    co_await wait(ExtraDelay);
  } else if (CamPos) {
    co_await wait(kPickCameraHold);
    if (!keepAngle) camera_post_return(*GM);
    co_await wait(ExtraDelay);
  } else {
    co_await wait(ExtraDelay);
  }

  if (!KeepControlsOff) GM->GuiOn();
  Next->set_active(true);
  destroy(object());
}

void UpdatedPick::Enables() { set_all_active(EnableObjects, true); }

void UpdatedPick::Disables() { set_all_active(DisableObjects, false); }

// Unlike the other tasks this sound does not ask the sound setting: it always plays.
void UpdatedPick::SoundEffect() { GM_AudSrc->play_one_shot(Sound, 1.0f); }

}  // namespace hollyfen
