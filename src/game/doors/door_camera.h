#pragma once
// The follow camera after a house door's walk-through (the DoorManager's and the outside side's
// own).

namespace hollyfen {

// Horizontal orbit speed the follow camera gets back after a walk-through; lower than the
// camera's own default, so the view turns more calmly indoors.
inline constexpr float kDoorCameraOrbit = 120.0f;

}  // namespace hollyfen
