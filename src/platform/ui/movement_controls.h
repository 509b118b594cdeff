#pragma once
// Whether the walking or driving controls are on screen now. The keyboard and a gamepad write
// the same axes as the on-screen stick, so they may move the player only while the game offers
// a way to move: during a talk, a shop or a cut scene the stick is gone and W must not walk the
// mother off, and while a panel (settings, pause, a pop-up) lies over the stick a player could
// not touch it either, so the keys must not walk her under the panel.
//
// Counted as shown: a Joystick that is active and enabled on a shown canvas and that a pointer
// at its centre would reach (the hit test, the ads included, gives the stick itself), or live
// car controls (VehicleTouchControls) of which one pedal or the steering is reachable the same
// way (controls with no slider wired count while live). A scene that carries neither at all (a
// demo driven from the keyboard) leaves the keys alone.
//
// It runs every frame: the hit test walks the interface once, and only when some control is
// shown at all.

namespace hollyfen {

class Runtime;

[[nodiscard]] bool movement_controls_shown(Runtime& runtime);

}  // namespace hollyfen
