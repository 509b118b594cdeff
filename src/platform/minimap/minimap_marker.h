#pragma once
// A mark on the minimap for the object it sits on (a task's spot, the car's seat). The game
// switches it off with `shown` when the task begins, so the target leaves the map; a disabled
// marker or one on an inactive object is not on the map either.

#include <nlohmann/json_fwd.hpp>

#include "platform/data/asset.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace hollyfen {

class MinimapMarker : public Behaviour {
 public:
  Sprite icon;  // empty: a plain dot
  Color color;  // tints the icon; white
  bool shown = true;

  // On the map now: shown, enabled, its object active.
  [[nodiscard]] bool listed() const { return shown && is_active_and_enabled(); }

  void dump_state(nlohmann::json& out) const override;
};

}  // namespace hollyfen
