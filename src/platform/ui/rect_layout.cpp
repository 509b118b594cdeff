/*
 * Computes where interface elements land on their canvas. frame_of climbs from an object to its
 * root canvas, or to a default area when there is none, and child_frame applies each element's
 * anchors, offsets and scale on the way back down. The rectangles and the state dump are read from
 * the resulting frame.
 */
#include "platform/ui/rect_layout.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(RectLayout, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);

namespace {

LayoutFrame area_frame(const Rect& area) { return {area, glm::vec2(1.0f), glm::vec2(0.0f)}; }

}  // namespace

LayoutFrame RectLayout::child_frame(const LayoutFrame& parent, const SceneObject& child) {
  // Without a RectLayout an object fills its parent: anchors (0, 0)..(1, 1), pivot at the
  // centre, no offsets but its transform's.
  glm::vec2 amin{0.0f}, amax{1.0f}, piv{0.5f}, pos{0.0f}, delta{0.0f};
  if (const RectLayout* l = child.get_component<RectLayout>()) {
    amin = l->anchorMin;
    amax = l->anchorMax;
    piv = l->pivot;
    pos = l->anchoredPosition;
    delta = l->sizeDelta;
  }
  const Rect& p = parent.local;
  const glm::vec2 box_min = p.min() + amin * p.size();
  const glm::vec2 box_max = p.min() + amax * p.size();
  const glm::vec2 size = (box_max - box_min) + delta;
  const glm::vec2 moved(child.transform().local_position());
  // Along x, a parent spanning 0..400 with anchors 0.25 and 0.75, pivot 0.5, sizeDelta 20 and no
  // offsets gives a box of 100..300, size 220, pivot_at 200 and a local span of 90..310.
  const glm::vec2 pivot_at = box_min + (box_max - box_min) * piv + pos + moved;

  LayoutFrame f;
  f.local = {pivot_at.x - piv.x * size.x, pivot_at.y - piv.y * size.y, size.x, size.y};
  // canvas(p) = parent(pivot_at + s * (p - pivot_at))
  const glm::vec2 s(child.transform().local_scale());
  f.scale = parent.scale * s;
  // Keeps the pivot in place under the element's own scale: in an unscaled parent, s = 0.5 and
  // pivot_at = 200 give offset 100, and 0.5 * 200 + 100 is 200 again.
  f.offset = parent.scale * (pivot_at - s * pivot_at) + parent.offset;
  return f;
}

LayoutFrame RectLayout::frame_of(const SceneObject& o) {
  if (const Canvas* c = o.get_component<Canvas>(); c && c->is_root()) return area_frame(c->rect());
  const Transform* parent = o.transform().parent();
  const LayoutFrame pf =
      parent ? frame_of(parent->object())
             : area_frame({0.0f, 0.0f, Canvas::kDefaultReference.x, Canvas::kDefaultReference.y});
  return child_frame(pf, o);
}

Rect RectLayout::rect() const { return frame_of(object()).canvas_rect(); }

Rect RectLayout::local_rect() const { return frame_of(object()).local; }

void RectLayout::dump_state(nlohmann::json& out) const {
  const Rect r = rect();
  out["rect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace hollyfen
