#pragma once
// Canvas: the root of a tree of interface elements. Its area is the reference resolution in
// reference pixels, whatever the window; the client scales it to the window (Ui::to_reference).
// Canvases draw in order of sortingOrder (then creation order): a higher order is on top.
// The Behaviour's enabled flag shows and hides the whole canvas.
//
// A canvas below another canvas is part of the outer one: it draws in the outer canvas's
// hierarchy order, its sortingOrder is not used, and switching it off hides its subtree.

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace hollyfen {

class Canvas : public Behaviour {
 public:
  static constexpr glm::vec2 kDefaultReference{1920.0f, 1080.0f};

  glm::vec2 referenceResolution = kDefaultReference;  // reference pixels, width x height
  int sortingOrder = 0;                               // higher draws over lower

  // The canvas's area: (0, 0) to the reference resolution (a non-positive size counts as 1).
  [[nodiscard]] Rect rect() const;
  [[nodiscard]] glm::vec2 reference_size() const;
  // True when no canvas sits above this one.
  [[nodiscard]] bool is_root() const;

  // The outermost canvas on `o` or above it; nullptr when `o` is not inside a canvas.
  [[nodiscard]] static Canvas* root_of(const SceneObject& o);

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
