/*
 * Stores the level after the won one and raises SavedLevel only when that is higher: winning level
 * 3 with SavedLevel 10 stores 4 under key and leaves 10.
 */
#include "game/core/cl_progress.h"

#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CLProgress);

void CLProgress::UpdateLevel(const std::string& key, int currentLevel) {
  prefs().set_int(key, currentLevel + 1);
  const int reached = prefs().get_int(key);
  if (prefs().get_int(keys::SavedLevel) < reached) {
    prefs().set_int(keys::SavedLevel, reached);
    log().info("Proceed to Level " + std::to_string(reached));
  }
}

}  // namespace hollyfen
