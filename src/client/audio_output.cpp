#include "client/audio_output.h"

#include <SDL.h>

#include "platform/audio/audio.h"

namespace hollyfen {

namespace {

void callback(void* user, Uint8* stream, int bytes) {
  auto* self = static_cast<AudioOutput*>(user);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  self->pull(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioOutput::~AudioOutput() { close(); }

bool AudioOutput::open(std::string& error, int sample_rate) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = sample_rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms at 48 kHz: short enough for a click to feel immediate
  want.callback = callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // Only the rate may differ from what is asked; SDL converts the format and channels.
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    error = std::string("no sound: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = got.freq;
  audio_.prepare(rate_);
  device_ = id;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void AudioOutput::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::pull(float* stereo, int frames) { audio_.mix(stereo, frames, rate_); }

}  // namespace hollyfen
