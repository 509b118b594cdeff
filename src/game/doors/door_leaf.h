#pragma once
// What the self-opening doors share: the animation controller of the door they drive, the
// two tags they answer to, and the lint check that the door can be animated.

#include <string>

#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/lint_report.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

[[nodiscard]] inline AnimationController& leaf_of(const Ref<SceneObject>& door) {
  return required_component<AnimationController>(door);
}

// The playable character or a family member walking on its own.
[[nodiscard]] inline bool is_character(const SceneObject& o) {
  return o.compare_tag(tags::Player) || o.compare_tag(tags::OtherPlayers);
}

inline void lint_door_leaf(const Ref<SceneObject>& door, LintReport& report) {
  if (const SceneObject* d = door.try_get(); d && !d->get_component<AnimationController>()) {
    report.problem("Door", "the door needs an AnimationController to open it");
  }
}

}  // namespace hollyfen
