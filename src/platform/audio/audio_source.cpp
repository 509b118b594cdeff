/*
 * Turns a component's play and stop calls into calls on the Audio service, which holds the voices;
 * the component itself keeps only its settings and a warning flag, and enabling or disabling it
 * starts or ends its sounds.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(AudioSource, clip, volume, loop, playOnAwake, mute);
HOLLYFEN_OPERATIONS(AudioSource, play, stop);

bool AudioSource::can_play() {
  if (is_active_and_enabled()) return true;
  if (!warned_inactive_) {
    // Not reset here, so a source that is later enabled and disabled again stays quiet about it.
    warned_inactive_ = true;
    log().warnf("AudioSource on {}: cannot play while disabled or inactive; nothing played",
                object().path());
  }
  return false;
}

void AudioSource::play() {
  if (!clip || !can_play()) return;
  runtime().service<Audio>().start(*this, clip.name, 1.0f, false);
}

void AudioSource::play_one_shot(const AudioClip& one_shot_clip, float volume_scale) {
  if (!std::isfinite(volume_scale)) throw Fault("play_one_shot: non-finite volume scale");
  if (!one_shot_clip) {
    log().warnf("AudioSource on {}: play_one_shot without a clip; nothing played", object().path());
    return;
  }
  if (!can_play()) return;
  // A negative scale becomes 0: the voice still starts and is recorded, but is silent.
  runtime().service<Audio>().start(*this, one_shot_clip.name, std::fmax(volume_scale, 0.0f), true);
}

void AudioSource::stop() {
  if (Audio* audio = runtime().find_service<Audio>()) audio->stop(*this);
}

bool AudioSource::is_playing() const {
  // With no Audio service present, nothing can be playing.
  const Audio* audio = runtime().find_service<Audio>();
  return audio && audio->playing(*this);
}

void AudioSource::on_enable() {
  if (playOnAwake && clip) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::dump_state(nlohmann::json& out) const { out["playing"] = is_playing(); }

}  // namespace hollyfen
