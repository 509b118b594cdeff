#pragma once
// Content check that a level zone can be won: starting from what is live when the zone starts,
// it follows what each step switches on next until it meets something that ends the level. A
// zone whose chains all run dry (a step that brings nothing up, a last talk that does not allow
// the win, steps that only bring each other up) is reported at the zone.

#include <string>
#include <vector>

namespace hollyfen {

class LevelEnbalesDisables;

struct ZoneReach {
  bool wins = false;
  // A way to lose was met on the way (a fail zone, a wrong pass, a bound call to the failure);
  // the walk stops at the first win, so it tells only what lies on the way to it.
  bool loses = false;
  std::vector<std::string> reached_steps;  // the steps met on the way, in the order met
};

// Walks the zone's steps. The scene must be built (references resolved); nothing is started.
[[nodiscard]] ZoneReach walk_zone(const LevelEnbalesDisables& zone);

// True when the zone owns a step (at or below it, or among its start list). Only such zones are
// checked: a zone without steps of its own is not authored yet, or is played by steps placed
// outside it (the demo scenes put theirs in the frame to show one feature, not to be won).
[[nodiscard]] bool zone_has_steps(const LevelEnbalesDisables& zone);

}  // namespace hollyfen
