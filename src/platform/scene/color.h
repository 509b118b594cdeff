#pragma once

namespace hollyfen {

// An RGBA colour, each channel 0..1. Scene files write [r, g, b], [r, g, b, a] or "#rrggbb[aa]".
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace hollyfen
