#pragma once
// Sound out of the speakers: an SDL audio device whose callback pulls the Audio service's mix
// (stereo floats; SDL converts to whatever the device takes). Which device SDL opens follows
// its usual rules (SDL_AUDIODRIVER picks the driver, "disk" writes to a file, "dummy" plays
// nothing), so a machine without sound still runs the game.

#include <string>

namespace hollyfen {

class Audio;

class AudioOutput {
 public:
  explicit AudioOutput(Audio& audio) : audio_(audio) {}
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Synthesises every sound for the device's rate, then starts playing. False with `error`
  // when there is no audio device; the game then runs silent.
  bool open(std::string& error, int sample_rate = 48000);
  void close();
  [[nodiscard]] bool is_open() const { return device_ != 0; }
  [[nodiscard]] int sample_rate() const { return rate_; }

  // What the device callback does: `frames` interleaved stereo frames from the mixer.
  void pull(float* stereo, int frames);

 private:
  Audio& audio_;
  unsigned device_ = 0;
  int rate_ = 48000;
};

}  // namespace hollyfen
