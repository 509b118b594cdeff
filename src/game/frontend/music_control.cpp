#include "game/frontend/music_control.h"

#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MusicControl, giventime);

void MusicControl::start() { start_routine(Silence()); }

Routine MusicControl::Silence() {
  tempVal = prefs().get_float(keys::MusicOnPref);
  prefs().set_float(keys::MusicOnPref, 0.0f);
  silencing_ = true;
  co_await wait(giventime);
  silencing_ = false;
  prefs().set_float(keys::MusicOnPref, tempVal);
}

void MusicControl::on_destroy() {
  if (!silencing_) return;
  silencing_ = false;
  // A volume the player chose during the silence is theirs; only our own 0 is undone.
  if (prefs().get_float(keys::MusicOnPref) == 0.0f) prefs().set_float(keys::MusicOnPref, tempVal);
}

}  // namespace hollyfen
