#include "game/core/coins.h"

#include "platform/prefs/pref_store.h"

namespace hollyfen {

int add_coins(PrefStore& prefs, int amount) {
  const int balance = prefs.get_int("TotalCoins") + amount;
  prefs.set_int("TotalCoins", balance);
  return balance;
}

}  // namespace hollyfen
