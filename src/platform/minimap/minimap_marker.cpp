/*
 * Registers the marker's fields and dumps whether it is currently listed on the map.
 */
#include "platform/minimap/minimap_marker.h"

#include <nlohmann/json.hpp>

#include "platform/data/reflect.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MinimapMarker, icon, color, shown);

void MinimapMarker::dump_state(nlohmann::json& out) const { out["listed"] = listed(); }

}  // namespace hollyfen
