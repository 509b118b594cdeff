#pragma once
// What a player could not press although it is shown as pressable: a check of the interface as
// it stands now, in a window of a given size (the ads are laid out for that window).
//
// Each visible pressable element is probed at nine points of its rectangle:
// - a point under an ad (banner or full-screen) is a fault: the ad takes the tap;
// - a rectangle that leaves its canvas lies (partly) off screen: a fault;
// - points that reach another element while others reach the element itself: it is partly
//   covered, a fault (a player sees half a button and taps the thing over it);
// - when no point reaches it, an element drawn later hides it whole (a panel over the play
//   interface): the player does not see it, so it is not reported;
// - points that reach it but lie under the letters of a text or an opaque image drawn later
//   that takes no presses (not its own label): the player cannot see or read it, a fault.
// While a full-screen ad is open nothing is checked: it covers everything on purpose and goes
// away by itself.

#include <string>
#include <vector>

namespace hollyfen {

class Ui;

struct LayoutProblem {
  std::string element;  // the element's id (or name)
  std::string what;     // e.g. "is covered by the smart banner at top"
};

[[nodiscard]] std::vector<LayoutProblem> layout_problems(const Ui& ui, int w, int h);

}  // namespace hollyfen
