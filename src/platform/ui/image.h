#pragma once
// Image: a sprite (an entry of the asset manifest's "sprites") tinted by a colour, optionally
// filled only in part (loading bars, eyelids, round timers).
//
// Fill: with fillMethod none the whole sprite shows and fillAmount is not used. Otherwise
// fillAmount (0..1) is the part that shows, growing from fillOrigin:
//   horizontal  0 = from the left, 1 = from the right
//   vertical    0 = from the bottom, 1 = from the top
//   radial360   0 = from the bottom, 1 = right, 2 = top, 3 = left; fillClockwise turns
// With raycastTarget the image catches pointer hits (and hides what lies below it from the
// pointer) even when its colour is fully transparent; that is how invisible hotspots are made.

#include <nlohmann/json_fwd.hpp>

#include "platform/data/asset.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/ui/fraction.h"
#include "platform/ui/rect.h"

namespace hollyfen {

enum class FillMethod { none, horizontal, vertical, radial360 };

class Image : public Behaviour {
 public:
  Sprite sprite;               // empty: a plain rectangle of `color`
  Color color;                 // tint, white by default
  Fraction fillAmount = 1.0f;  // clamped to 0..1
  FillMethod fillMethod = FillMethod::none;
  int fillOrigin = 0;         // see above
  bool fillClockwise = true;  // radial fills only
  bool raycastTarget = true;

  [[nodiscard]] Rect rect() const;
  // The part of rect() that shows for horizontal and vertical fills; the whole rect otherwise
  // (a radial fill is a wedge the client cuts from the whole rect).
  [[nodiscard]] Rect filled_rect() const;
  [[nodiscard]] static Rect filled_part(const Rect& whole, FillMethod method, int origin,
                                        float amount);
  // Drawn by the client now: active, enabled, on an enabled canvas, with some opacity and
  // some fill.
  [[nodiscard]] bool visible() const;

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
