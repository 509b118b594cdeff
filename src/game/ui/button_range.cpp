/*
 * Sets the "On" flag of a button's animation controller while its collider is in the area and
 * clears it on exit.
 */
#include "game/ui/button_range.h"

#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ButtonRange);

namespace {

void set_highlight(Collider2D& button, bool on) {
  // The tag is tested first because other colliders need not carry an animation controller.
  if (button.object().tag() != "Btn") return;
  Ref<AnimationController>(button.get_component<AnimationController>())->set_bool("On", on);
}

}  // namespace

void ButtonRange::on_trigger_stay_2d(Collider2D& other) { set_highlight(other, true); }

void ButtonRange::on_trigger_exit_2d(Collider2D& other) { set_highlight(other, false); }

}  // namespace hollyfen
