#include "game/frontend/music_control.h"

#include "platform/data/reflect.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MusicControl, giventime);

void MusicControl::start() { start_routine(Silence()); }

Routine MusicControl::Silence() {
  tempVal = prefs().get_float("MusicOnPref");
  prefs().set_float("MusicOnPref", 0.0f);
  co_await wait(giventime);
  prefs().set_float("MusicOnPref", tempVal);
}

}  // namespace hollyfen
