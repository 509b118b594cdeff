#pragma once
// Something drawn over the whole interface that the interface does not own (an ad banner, a
// full-screen ad): it takes the hits on its area, so a button under it cannot be pressed, just
// as a player cannot press what they cannot see.

#include <functional>
#include <string>
#include <vector>

namespace hollyfen {

struct ScreenOverlay {
  std::string name;  // what a report calls it, e.g. "top banner"
  // Window pixels, origin at the top left, y down.
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] bool contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// The overlays on screen now in a `w` × `h` window, topmost last.
using ScreenOverlaySource = std::function<std::vector<ScreenOverlay>(int w, int h)>;

}  // namespace hollyfen
