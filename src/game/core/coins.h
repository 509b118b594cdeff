#pragma once
// The one way the coin balance changes. Several components hold a copy of the balance (read when
// their scene started) and several pay or spend; adding to such a copy would undo whatever was
// paid since it was read. So every change reads the stored balance at that moment.

namespace hollyfen {

class PrefStore;

// Adds `amount` (negative to spend) to the stored "TotalCoins" and returns the new balance.
int add_coins(PrefStore& prefs, int amount);

}  // namespace hollyfen
