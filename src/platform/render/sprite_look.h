#pragma once
// What a sprite looks like: the entries of the "sprites" section of assets.json. Images tint
// them with their colour, so a sprite is drawn white unless it is a picture file.
//
//   "sprites": {
//     "panel":     { "shape": "rounded", "radius": 24 },
//     "knob":      { "shape": "circle" },
//     "stick_ring":{ "shape": "ring", "thickness": 0.15 },
//     "tick":      { "glyph": "✓" },
//     "star":      { "glyph": "★", "color": "#ffd040" },
//     "mother":    { "file": "sprites/mother.png" }
//   }
//
// shape      "rect" (default), "rounded", "circle" (an ellipse filling the rectangle), "ring"
// radius     rounded corners, reference pixels; 16
// thickness  a ring's width as a fraction of its radius; 0.2
// glyph      one character drawn from the interface font, filling the rectangle's height
// file       a PNG inside the content folder (relative, no "..")
// color      multiplies the Image's colour; white

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/color.h"

namespace hollyfen {

enum class SpriteShape { rect, rounded, circle, ring, glyph, file };

struct SpriteLook {
  SpriteShape shape = SpriteShape::rect;
  float radius = 16.0f;
  float thickness = 0.2f;
  std::string glyph;  // UTF-8, one character
  std::string file;   // relative to the content folder
  Color color{};
  friend bool operator==(const SpriteLook&, const SpriteLook&) = default;
};

// Reads one manifest entry; problems are appended as "field: message" and the field keeps its
// default. A file name that is absolute, climbs out with "..", or is not a .png is refused.
[[nodiscard]] SpriteLook parse_sprite_look(const nlohmann::json& entry,
                                           std::vector<std::string>* problems = nullptr);

}  // namespace hollyfen
