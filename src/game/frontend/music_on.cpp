#include "game/frontend/music_on.h"

#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/device/device.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MusicOn);

namespace {

// The static `instance`, one per program run.
struct MusicOnStatics {
  Ref<MusicOn> instance;
};

}  // namespace

MusicOn* MusicOn::Instance(Runtime& runtime) {
  return runtime.run_state().get<MusicOnStatics>().instance.try_get();
}

void MusicOn::awake() {
  device().set_sleep_timeout_never();
  Ref<MusicOn>& instance = runtime().run_state().get<MusicOnStatics>().instance;
  if (instance && instance.try_get() != this) {
    destroy(object());
    return;
  }
  instance = this;
  runtime().keep_across_loads(object());
  if (prefs().get_int(keys::FirstAtMenu) == 0) {
    // Before the main menu was ever shown the music starts quiet, not at full volume.
    prefs().set_float(keys::MusicOnPref, 0.2f);
    required_component<AudioSource>(*this).volume = 0.2f;
  }
}

void MusicOn::update() {
  required_component<AudioSource>(*this).volume = prefs().get_float(keys::MusicOnPref);
}

}  // namespace hollyfen
