#pragma once
// Rectangles of interface elements, in a canvas's reference pixels.
//
// Convention for the whole interface model: the origin is the canvas's lower-left corner, x
// grows to the right and y grows UPWARDS (as anchors do: anchor (0, 0) is the lower-left corner
// of the parent, (1, 1) the upper-right). A 1920 x 1080 canvas spans (0, 0)..(1920, 1080).
// Window pixels (y down) are converted by Ui::to_reference.

#include <algorithm>

#include <glm/glm.hpp>

namespace hollyfen {

struct Rect {
  float x = 0.0f;  // left edge
  float y = 0.0f;  // bottom edge
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] static Rect from_corners(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  [[nodiscard]] glm::vec2 min() const { return {x, y}; }
  [[nodiscard]] glm::vec2 max() const { return {x + width, y + height}; }
  [[nodiscard]] glm::vec2 size() const { return {width, height}; }
  [[nodiscard]] glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] bool empty() const { return !(width > 0.0f && height > 0.0f); }

  // Left and bottom edges belong to the rectangle, right and top edges do not, so a point on
  // the seam of two buttons side by side is in exactly one of them.
  [[nodiscard]] bool contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }

  // The overlap of two rectangles (empty when they do not meet).
  [[nodiscard]] Rect intersect(const Rect& o) const {
    const glm::vec2 lo = glm::max(min(), o.min());
    const glm::vec2 hi = glm::min(max(), o.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0.0f, 0.0f};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where an element's own layout space lands on its canvas. `local` is the element's rectangle
// in its own layout space (the space its children are anchored in); a point p of that space
// lies at scale * p + offset on the canvas. Scales of the element and its parents live in
// `scale`, so a child of a scaled element shrinks and moves with it.
struct LayoutFrame {
  Rect local;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  [[nodiscard]] glm::vec2 to_canvas(glm::vec2 p) const { return scale * p + offset; }
  [[nodiscard]] Rect canvas_rect() const {
    return Rect::from_corners(to_canvas(local.min()), to_canvas(local.max()));
  }
};

}  // namespace hollyfen
