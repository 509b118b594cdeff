#include "platform/ui/layout_check.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

std::string name_of(const SceneObject& o) { return o.id().empty() ? o.name() : o.id(); }

}  // namespace

std::vector<LayoutProblem> layout_problems(const Ui& ui, int w, int h) {
  std::vector<LayoutProblem> out;
  const auto ads = ui.overlays(w, h);
  for (const ScreenOverlay& o : ads) {
    if (o.x <= 0.0f && o.y <= 0.0f && o.width >= static_cast<float>(w) &&
        o.height >= static_cast<float>(h)) {
      return out;
    }
  }
  constexpr float kAt[] = {0.2f, 0.5f, 0.8f};
  constexpr float kSlack = 0.5f;  // reference pixels: rounding at the canvas edge is not off screen
  // Every probe of every element first, hit-tested in one go against this state.
  struct Probes {
    const PressableInfo* p;
    size_t first;
    size_t count;
  };
  const auto shown = ui.visible_pressables();
  std::vector<Probes> elements;
  std::vector<glm::vec2> points;
  for (const PressableInfo& p : shown) {
    if (!p.object.try_get()) continue;
    Probes e{&p, points.size(), 0};
    const Rect& r = p.rect;
    for (float fy : kAt) {
      for (float fx : kAt) {
        const glm::vec2 ref{r.x + r.width * fx, r.y + r.height * fy};
        if (ref.x < 0.0f || ref.y < 0.0f || ref.x > p.reference.x || ref.y > p.reference.y)
          continue;
        points.push_back(Ui::to_window(ref, w, h, p.reference));
        ++e.count;
      }
    }
    elements.push_back(e);
  }
  const auto hits = ui.hit_test_below_overlays(points, w, h);
  for (const Probes& e : elements) {
    const PressableInfo& p = *e.p;
    const SceneObject* self = p.object.try_get();
    const std::string element = name_of(*self);
    const Rect& r = p.rect;
    const bool off = r.x < -kSlack || r.y < -kSlack || r.x + r.width > p.reference.x + kSlack ||
                     r.y + r.height > p.reference.y + kSlack;
    std::string ad;
    std::string other;
    bool reached = false;
    for (size_t i = e.first; i < e.first + e.count; ++i) {
      const SceneObject* hit = hits[i];
      if (hit == self) {
        reached = true;
        if (auto o = Ui::topmost_overlay(ads, points[i]); o && ad.empty()) ad = o->name;
      } else if (other.empty()) {
        other = hit ? name_of(*hit) : "an element that takes no presses";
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
