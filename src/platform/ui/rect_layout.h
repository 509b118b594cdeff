#pragma once
// RectLayout: where an interface element sits inside its parent's rectangle.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent rectangle
//                         ((0, 0) lower left, (1, 1) upper right)
//   pivot                 the element's own point that anchoredPosition places, as a fraction
//                         of its size ((0.5, 0.5) its centre); scaling is about the pivot
//   anchoredPosition      reference pixels from the anchor box's pivot point to the pivot
//   sizeDelta             reference pixels added to the anchor box's size (with equal anchors:
//                         the element's size)
//
// Parents are the transform parents up to the canvas, which covers its whole reference area.
// A parent without a RectLayout fills its own parent.
//
// The transform moves the element from where its layout puts it: the local position (x, y, in
// reference pixels) is added to anchoredPosition, and the local scale (x, y) scales the element
// and its children about its pivot. So the tweens, which move local positions and scales, fly
// and grow interface elements; with a local position of (0, 0) an element sits at its layout
// place. The local rotation and z are not used by the interface. A canvas's own transform is
// not used: it always covers its reference area.
// Rectangles are in the canvas's reference pixels with y up (see rect.h).

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace hollyfen {

class RectLayout : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};  // reference pixels
  glm::vec2 sizeDelta{100.0f};       // reference pixels

  // The element's rectangle on its canvas, with every scale on the way applied.
  [[nodiscard]] Rect rect() const;
  // The rectangle in the parent's layout space, before this element's own scale.
  [[nodiscard]] Rect local_rect() const;

  // Layout of any object of an interface tree. An object outside every canvas is laid out
  // in a default 1920 x 1080 area, so its rect is still meaningful.
  [[nodiscard]] static LayoutFrame frame_of(const SceneObject& o);
  // The frame of `child` given its parent's frame (used by tree walks, which go top down).
  [[nodiscard]] static LayoutFrame child_frame(const LayoutFrame& parent, const SceneObject& child);

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
