/*
 * Sets the bool on every stay call from the tagged character and clears it on exit. Repeating the
 * call changes nothing, so no record of who is inside is kept.
 */
#include "game/tasks/animation_on_stay.h"

#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(AnimationOnStay, Obj, Playertag, AnimName, fridgeItems, doorItems, fridge);
HOLLYFEN_REQUIRED(AnimationOnStay, Obj);
// The trigger handlers use both groups without testing them once fridge is set, so a fridge
// lacking either is reported here.
HOLLYFEN_LINT(AnimationOnStay, [](const AnimationOnStay& s, LintReport& r) {
  if (!s.fridge) return;
  if (!s.fridgeItems) r.problem("fridgeItems", "a fridge needs its item group");
  if (!s.doorItems) r.problem("doorItems", "a fridge needs its door's item group");
});

void AnimationOnStay::on_trigger_stay(Collider& other) {
  if (!other.object().compare_tag(Playertag)) return;
  Obj->set_bool(AnimName, true);
  if (fridge) {
    fridgeItems->set_active(true);
    doorItems->set_active(true);
  }
}

void AnimationOnStay::on_trigger_exit(Collider& other) {
  if (!other.object().compare_tag(Playertag)) return;
  Obj->set_bool(AnimName, false);
  if (fridge) {
    fridgeItems->set_active(false);
    doorItems->set_active(false);
  }
}

}  // namespace hollyfen
