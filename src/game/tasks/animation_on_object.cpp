/*
 * Drives another object's animation from two entrances, start and the trigger, which both end in
 * act. start first writes the statement and places Obj, so an animation begun at once already
 * plays on the marker. act then switches the immediate lists and, if asked, schedules the late
 * ones.
 */
#include "game/tasks/animation_on_object.h"

#include "game/core/game_manager.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(AnimationOnObject, Obj, AnimPlay, PlayerTag, AnimName, type, atStart, NavOff,
                   PlayerPosition, EnableObjects, DisableObjects, LateEnableObjects,
                   LateDisableObjects, LateTime, statement);
HOLLYFEN_OPERATIONS(AnimationOnObject, Enables, Disables, LateEnables, LateDisables);
HOLLYFEN_REQUIRED(AnimationOnObject, Obj);

void AnimationOnObject::start() {
  // A step the player walks to says so; without a text the line keeps what it said before.
  if (!statement.empty()) {
    if (GameManager* gm = find<GameManager>()) gm->LevelInfoText->text = statement;
  }
  if (PlayerPosition) {
    SceneObject& target = Obj->object();
    target.set_active(true);
    target.transform().set_position(PlayerPosition->transform().position());
    target.transform().set_rotation(PlayerPosition->transform().rotation());
  }
  // false marks that nobody walked in, so NavOff is not applied on this path even when it is set.
  if (atStart) act(false);
}

void AnimationOnObject::on_trigger_enter(Collider& other) {
  if (other.object().compare_tag(PlayerTag)) act(true);
}

void AnimationOnObject::act(bool entered) {
  // A clip takes precedence: AnimName and type are used only when AnimPlay is empty.
  if (AnimPlay) {
    Obj->play(AnimPlay.name);
  } else {
    Obj->set_bool(AnimName, type);
  }
  if (entered && NavOff) set_walking(Obj->object(), false);
  Enables();
  Disables();
  // Both late lists share one delay: with LateTime 3 they switch 3 s after act, while 0 leaves
  // them untouched.
  if (LateTime > 0.0f) {
    invoke("LateEnables", LateTime, [this] { LateEnables(); });
    invoke("LateDisables", LateTime, [this] { LateDisables(); });
  }
}

// act turns objects on before it turns others off, so an object in both lists ends up off.
void AnimationOnObject::Enables() { set_all_active(EnableObjects, true); }
void AnimationOnObject::Disables() { set_all_active(DisableObjects, false); }
void AnimationOnObject::LateEnables() { set_all_active(LateEnableObjects, true); }
void AnimationOnObject::LateDisables() { set_all_active(LateDisableObjects, false); }

}  // namespace hollyfen
