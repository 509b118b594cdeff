#pragma once
// What a material asset looks like: the entries of the "materials" section of assets.json.
//
//   "materials": {
//     "shirt_red":   { "color": "#c83232" },
//     "shirt_lines": { "color": "#ffffff", "pattern": "stripes", "color2": "#2040c0", "scale": 6 },
//     "mother_face": { "color": "#f2c8a8", "pattern": "face", "color2": "#3a2418" },
//     "car_glass":   { "color": [0.6, 0.8, 0.9], "gloss": 0.9 }
//   }
//
// color    base colour (the scene-file colour forms: [r,g,b], [r,g,b,a], "#rrggbb[aa]"); white
// pattern  "plain" (default), "stripes", "checks", "dots", or "face" (eyes and a mouth in color2
//          on the mesh's +Z side, so a character shows which way it looks)
// color2   the pattern's second colour; black
// scale    how many repeats of the pattern per metre of the mesh; 4
// gloss    0 (matte) to 1 (shiny highlight); 0.2
//
// Patterns are drawn from the mesh's own coordinates, so they stay on the object as it moves.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/color.h"

namespace hollyfen {

enum class MaterialPattern { plain, stripes, checks, dots, face };

struct MaterialLook {
  Color color{};
  MaterialPattern pattern = MaterialPattern::plain;
  Color color2{0.0f, 0.0f, 0.0f, 1.0f};
  float scale = 4.0f;
  float gloss = 0.2f;
  friend bool operator==(const MaterialLook&, const MaterialLook&) = default;
};

// An empty slot: plain light grey.
[[nodiscard]] MaterialLook default_material_look();
// A name the manifest does not have (a slot set at run time to something unknown): loud magenta,
// so the mistake is seen rather than passing for a grey surface.
[[nodiscard]] MaterialLook missing_material_look();

// Reads one manifest entry. Every problem is appended to `problems` (when given) as
// "field: message"; a field that is wrong keeps its default so the rest still shows.
[[nodiscard]] MaterialLook parse_material_look(const nlohmann::json& entry,
                                               std::vector<std::string>* problems = nullptr);

}  // namespace hollyfen
