#pragma once
// Whether the walking or driving controls are on screen now. The keyboard and a gamepad write
// the same axes as the on-screen stick, so they may move the player only while the game offers
// a way to move: during a talk, a shop or a cut scene the stick is gone and W must not walk the
// mother off. Counted as shown: a Joystick that is active and enabled on a shown canvas, or live
// car controls (VehicleTouchControls). A scene that carries neither at all (a demo driven from
// the keyboard) leaves the keys alone.

namespace hollyfen {

class Runtime;

[[nodiscard]] bool movement_controls_shown(Runtime& runtime);

}  // namespace hollyfen
