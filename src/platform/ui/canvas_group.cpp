/*
 * Folds the groups on an object and its ancestors into one effect, from the root down.
 */
#include "platform/ui/canvas_group.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts);

CanvasGroup::Effect CanvasGroup::combine(const Effect& above, const SceneObject& o) {
  Effect e = above;
  o.each_component<CanvasGroup>([&e](const CanvasGroup* g) {
    // Leaves only this call of the lambda; the object's other groups are still combined.
    if (!g->enabled()) return;
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocks_raycasts = e.blocks_raycasts && g->blocksRaycasts;
  });
  return e;
}

// Recurses to the root first, which starts from the neutral Effect: alphas of 0.5 on the parent
// and 0.4 here give 0.2.
CanvasGroup::Effect CanvasGroup::effect_at(const SceneObject& o) {
  const Transform* parent = o.transform().parent();
  return combine(parent ? effect_at(parent->object()) : Effect{}, o);
}

void CanvasGroup::dump_state(nlohmann::json& out) const {
  const Effect e = effect_at(object());
  out["effective_alpha"] = e.alpha;
  out["effective_interactable"] = e.interactable;
  out["effective_blocks_raycasts"] = e.blocks_raycasts;
}

}  // namespace hollyfen
