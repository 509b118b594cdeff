#pragma once
// Easing curves for tweens: the standard (Penner) set. Every curve maps 0 to 0 and 1 to 1
// exactly, so a tween always ends on its target; back and elastic overshoot in between.

#include <optional>
#include <string_view>

namespace hollyfen {

enum class Ease {
  linear,
  in_quad,
  out_quad,
  in_out_quad,
  in_cubic,
  out_cubic,
  in_out_cubic,
  in_quart,
  out_quart,
  in_out_quart,
  in_quint,
  out_quint,
  in_out_quint,
  in_sine,
  out_sine,
  in_out_sine,
  in_expo,
  out_expo,
  in_out_expo,
  in_circ,
  out_circ,
  in_out_circ,
  in_back,
  out_back,
  in_out_back,
  in_elastic,
  out_elastic,
  in_out_elastic,
  in_bounce,
  out_bounce,
  in_out_bounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::in_out_bounce) + 1;

// Progress t (clamped to [0, 1]) to eased progress.
[[nodiscard]] float ease(Ease e, float t);

// The snake_case name ("out_back"); scene files use these.
[[nodiscard]] std::string_view ease_name(Ease e);

// Accepts the snake_case names, and the camelCase / PascalCase forms other tools write, with or
// without an "ease" prefix: "easeOutBack", "EaseOutBack", "OutBack", "InOutQuad", "Linear".
[[nodiscard]] std::optional<Ease> parse_ease(std::string_view name);

}  // namespace hollyfen
