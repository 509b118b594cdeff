/*
 * Reads, changes and writes the stored balance in one call: 120 stored and 20 added gives 140.
 */
#include "game/core/coins.h"

#include "game/core/keys.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

int add_coins(PrefStore& prefs, int amount) {
  const int balance = prefs.get_int(keys::TotalCoins) + amount;
  prefs.set_int(keys::TotalCoins, balance);
  return balance;
}

}  // namespace hollyfen
