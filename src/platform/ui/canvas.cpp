/*
 * Gives a canvas its area and finds the outermost canvas of an object by walking up the
 * transforms.
 */
#include "platform/ui/canvas.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Canvas, referenceResolution, sortingOrder);
HOLLYFEN_LINT(Canvas, [](const Canvas& c, LintReport& r) {
  // Written as a negation so that NaN, which fails every comparison, is reported too.
  if (!(c.referenceResolution.x > 0.0f && c.referenceResolution.y > 0.0f)) {
    r.problem("referenceResolution", "the reference resolution must be wider and taller than 0");
  }
});

glm::vec2 Canvas::reference_size() const {
  // Each axis falls back on its own: 1920 x 0 becomes 1920 x 1.
  return {referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f,
          referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f};
}

Rect Canvas::rect() const {
  const glm::vec2 s = reference_size();
  return {0.0f, 0.0f, s.x, s.y};
}

bool Canvas::is_root() const { return root_of(object()) == this; }

Canvas* Canvas::root_of(const SceneObject& o) {
  Canvas* found = nullptr;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    // No early exit: a canvas found higher up replaces the lower one, whether enabled or not.
    if (Canvas* c = t->object().get_component<Canvas>()) found = c;
  }
  return found;
}

void Canvas::dump_state(nlohmann::json& out) const {
  const Rect r = rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
  out["root"] = is_root();
}

}  // namespace hollyfen
