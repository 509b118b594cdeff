#pragma once
// CanvasGroup: opacity and pressability for an element and everything below it. Groups nest:
// the opacity an element is drawn with is the product of the alphas of every enabled group on
// it and above it; it is pressable only if every one of them is interactable, and pointer hits
// reach it only if every one of them blocks raycasts. A switched-off group has no effect.

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"
#include "platform/ui/fraction.h"

namespace hollyfen {

class CanvasGroup : public Behaviour {
 public:
  Fraction alpha = 1.0f;       // 0 = invisible (and then nothing in it can be pressed)
  bool interactable = true;    // false: nothing in it can be pressed
  bool blocksRaycasts = true;  // false: pointer hits pass through it to what lies below

  // What the groups on `o` and above it add up to.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;
  };
  [[nodiscard]] static Effect effect_at(const SceneObject& o);
  // The effect of the groups on `o` alone, combined with what lies above it (tree walks go top
  // down and carry `above`).
  [[nodiscard]] static Effect combine(const Effect& above, const SceneObject& o);

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
