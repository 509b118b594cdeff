/*
 * Runs one carry step, from showing the button to handing over to the next step. While the player
 * stands in the volume the shared button is kept up; its press calls PickOrDropItem, which starts
 * the Picking coroutine. Picking sets the order of events and update does the moving: they work
 * together through the Pick flag, raised for the glide and lowered at the drop. All of it relies
 * on start having filled GM, GM_AudSrc and pickButn.
 */
#include "game/tasks/pick_dropitem.h"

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

HOLLYFEN_COMPONENT(PickDropitem, GM, statement, Next, ButtonSprite, PickedItem, DropItem, Pick,
                   anim, DelayOnOff, ExtraDelay, pickButn, playerposition_xz, EnableObjects,
                   DisableObjects, Camlerp, lerpTime, CamPos, keepAngle, KeepControlsOff,
                   PlayerRotation, Pos, GM_AudSrc, Sound, temp, tempR);
HOLLYFEN_OPERATIONS(PickDropitem, PickOrDropItem, Enables, Disables, SoundEffect);
HOLLYFEN_REQUIRED(PickDropitem, Next, PickedItem, DropItem);

namespace {
// Short pauses that let the interface switch and the player be placed before the camera moves.
constexpr float kSettle = 0.02f;
constexpr float kCameraHold = 1.0f;
constexpr float kGlideTail = 0.5f;
}  // namespace

void PickDropitem::start() {
  GM = find<GameManager>();
  GM_AudSrc = required_component<AudioSource>(GM->object());
  GM->LevelInfoText->text = statement;
  pickButn = GM->PickItemBtn;
  take_over_pick_button(*this, *pickButn, ButtonSprite, [this] { PickOrDropItem(); });
}

void PickDropitem::on_trigger_stay(Collider& other) {
  if (is_player(other)) show_pick_button(*pickButn, carry_label(other.object()));
}

void PickDropitem::on_trigger_exit(Collider& other) {
  if (is_player(other)) pickButn->object().set_active(false);
}

void PickDropitem::update() {
  if (!Pick) return;
  // Each frame moves the item on from where it is now, so PickedItem's own transform holds the
  // progress of the glide.
  glide_towards(PickedItem->transform(), DropItem->transform(),
                glide_share(time().delta_time(), DelayOnOff));
}

void PickDropitem::PickOrDropItem() {
  // Once pressed the step cannot start again: the volume goes and the button with it.
  required_component<BoxCollider>(object()).set_enabled(false);
  pickButn->object().set_active(false);
  start_routine(Picking());
}

Routine PickDropitem::Picking() {
  GM->GuiOff();
  GM->LevelInfoText->text.clear();
  co_await wait(kSettle);

  if (PlayerRotation)
    place_player(*GM->Player, PlayerRotation->transform(), Pos, playerposition_xz);
  co_await wait(kSettle);

  // Camlerp wins if both camera targets are set. The hold is a fixed second whatever lerpTime is,
  // so with a camera move the item starts 0.02 + 0.02 + 1 = 1.04 s after the press.
  if (Camlerp) {
    camera_glide(*GM, *Camlerp, lerpTime);
    co_await wait(kCameraHold);
  } else if (CamPos) {
    camera_post(*GM, *CamPos);
    co_await wait(kCameraHold);
  }

  // Must be saved before Pick goes up: from then on update changes this very transform.
  temp = PickedItem->transform().position();
  tempR = PickedItem->transform().rotation();
  PickedItem->set_active(true);
  if (Sound) SoundEffect();
  Pick = true;
  if (anim) animator_of(*GM->Player).play(anim.name);
  // With DelayOnOff at 1.5 the glide gets 1.5 + 0.5 = 2 s before the items are swapped.
  co_await wait(DelayOnOff + kGlideTail);

  Enables();
  Disables();
  PickedItem->set_active(false);
  DropItem->set_active(true);
  // Has to be down before the next update, or the item put back below would glide off again.
  Pick = false;
  PickedItem->transform().set_position(temp);
  PickedItem->transform().set_rotation(tempR);
  co_await wait(ExtraDelay);

  if (Camlerp) {
    co_await wait(kCameraHold);
    if (!keepAngle) camera_glide_return(*GM);
    co_await wait(kCameraHold);
  } else if (CamPos) {
    co_await wait(kCameraHold);
    if (!keepAngle) camera_post_return(*GM);
  }

  if (!KeepControlsOff) GM->GuiOn();
  Next->set_active(true);
  destroy(object());
}

void PickDropitem::Enables() { set_all_active(EnableObjects, true); }

void PickDropitem::Disables() { set_all_active(DisableObjects, false); }

void PickDropitem::SoundEffect() { play_task_sound(*this, *GM_AudSrc, Sound); }

}  // namespace hollyfen
