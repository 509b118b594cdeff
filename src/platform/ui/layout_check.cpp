#include "platform/ui/layout_check.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

std::string name_of(const SceneObject& o) { return o.id().empty() ? o.name() : o.id(); }

}  // namespace

std::vector<LayoutProblem> layout_problems(const Ui& ui, int w, int h) {
  std::vector<LayoutProblem> out;
  for (const ScreenOverlay& o : ui.overlays(w, h)) {
    if (o.x <= 0.0f && o.y <= 0.0f && o.width >= static_cast<float>(w) &&
        o.height >= static_cast<float>(h)) {
      return out;
    }
  }
  constexpr float kAt[] = {0.2f, 0.5f, 0.8f};
  constexpr float kSlack = 0.5f;  // reference pixels: rounding at the canvas edge is not off screen
  for (const PressableInfo& p : ui.visible_pressables()) {
    const SceneObject* self = p.object.try_get();
    if (!self) continue;
    const std::string element = name_of(*self);
    const Rect& r = p.rect;
    const bool off = r.x < -kSlack || r.y < -kSlack || r.x + r.width > p.reference.x + kSlack ||
                     r.y + r.height > p.reference.y + kSlack;
    std::string ad;
    std::string other;
    bool reached = false;
    for (float fy : kAt) {
      for (float fx : kAt) {
        const glm::vec2 ref{r.x + r.width * fx, r.y + r.height * fy};
        if (ref.x < 0.0f || ref.y < 0.0f || ref.x > p.reference.x || ref.y > p.reference.y) continue;
        const glm::vec2 px = Ui::to_window(ref, w, h, p.reference);
        const SceneObject* hit = ui.hit_test_below_overlays(px, w, h);
        if (hit == self) {
          reached = true;
          if (auto o = ui.overlay_at(px, w, h); o && ad.empty()) ad = o->name;
        } else if (other.empty()) {
          other = hit ? name_of(*hit) : "an element that takes no presses";
        }
      }
    }
    if (off) out.push_back({element, "lies off screen"});
    if (!reached) continue;  // hidden whole by the interface drawn over it
    if (!ad.empty()) out.push_back({element, "is covered by the " + ad});
    if (!other.empty()) out.push_back({element, "is partly covered by " + other});
  }
  return out;
}

}  // namespace hollyfen
