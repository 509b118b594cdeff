// The sound the client sends to the device: the runtime's volumes multiplied out, on a device
// that plays nothing (no device at all, then SDL's file-writing driver).
#include "client/audio_output.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A square wave holds its peak, so the loudest sample is the loudness itself.
constexpr const char* kAssets = R"({ "sounds": {
  "tone": { "wave": "square", "freq": 500, "seconds": 2, "volume": 0.5, "attack": 0, "release": 0 }
} })";

// Uses absolute values, since a square wave spends half its time below zero. An empty buffer gives
// 0.
float peak(const std::vector<float>& samples) {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

struct VolumeCase {
  float source_volume;
  float scale;
  float master;
  bool mute;
  float expected_peak;
};

class AudioOutputVolume : public ::testing::TestWithParam<VolumeCase> {};

// The clip's own volume is 0.5, so a row with all factors at 1 expects 0.5 and not 1.
TEST_P(AudioOutputVolume, PeakIsClipTimesSourceTimesScaleTimesMaster) {
  World w;
  w.set_assets(nlohmann::json::parse(kAssets));
  SceneObject& o = w.make("speaker");
  auto& source = o.add_component<AudioSource>();
  // Keeps the source quiet by itself, so the one-shot below is the only sound in the mix.
  source.playOnAwake = false;
  source.volume = GetParam().source_volume;
  source.mute = GetParam().mute;
  Audio& audio = w.runtime().service<Audio>();
  audio.set_master_volume(GetParam().master);
  source.play_one_shot(AudioClip("tone"), GetParam().scale);
  w.step();
  AudioOutput out(audio);  // never opened: the callback's work without a device
  // Room for 4800 frames of two samples each, left and right side by side; pull counts frames, not
  // samples.
  std::vector<float> buffer(2 * 4800);
  out.pull(buffer.data(), 4800);
  EXPECT_NEAR(peak(buffer), GetParam().expected_peak, 1e-3f);
  // Left and right carry the same mono sound.
  for (size_t i = 0; i < buffer.size(); i += 2) ASSERT_EQ(buffer[i], buffer[i + 1]);
}

// Worked through: 0.5 x 0.5 x 0.8 x 1 = 0.2, and half the master volume gives 0.1. A scale of 3
// would give 0.5 x 3 = 1.5, which is held at 1.0. A master volume of 0 and the mute flag each
// silence the output.
INSTANTIATE_TEST_SUITE_P(Cases, AudioOutputVolume,
                         ::testing::Values(VolumeCase{1.0f, 1.0f, 1.0f, false, 0.5f},
                                           VolumeCase{0.5f, 0.8f, 1.0f, false, 0.2f},
                                           VolumeCase{0.5f, 0.8f, 0.5f, false, 0.1f},
                                           VolumeCase{1.0f, 3.0f, 1.0f, false, 1.0f},  // clipped
                                           VolumeCase{1.0f, 1.0f, 0.0f, false, 0.0f},
                                           VolumeCase{1.0f, 1.0f, 1.0f, true, 0.0f}));

TEST(AudioOutputDevice, FileDriverReceivesTheMixAtItsVolume) {
  World w;
  w.set_assets(nlohmann::json::parse(kAssets));
  SceneObject& o = w.make("speaker");
  auto& source = o.add_component<AudioSource>();
  source.playOnAwake = false;
  source.volume = 0.5f;
  source.clip = AudioClip("tone");
  // The file driver may take sound faster than real time, so the clip of 2 s has to repeat to keep
  // the tone from running out.
  source.loop = true;
  source.play();
  w.step();
  const std::string file = (w.folder() / "out.raw").string();
  // SDL reads these variables while the device is being opened, so they must be set before open
  // and can go right after it.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  AudioOutput out(w.runtime().service<Audio>());
  std::string error;
  // The result is kept and the environment cleared first, because the skip below leaves the test
  // at once and the settings would stay for later tests.
  const bool opened = out.open(error, 48000);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  if (!opened) GTEST_SKIP() << "SDL has no disk audio driver here: " << error;
  EXPECT_TRUE(out.is_open());
  // SDL asks for sound on its own thread; the pause gives it time to write some.
  SDL_Delay(150);
  // Closing ends the writing, so the file is complete when it is read back.
  out.close();
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float f = 0.0f;
  while (in.read(reinterpret_cast<char*>(&f), sizeof f)) samples.push_back(f);
  // Guards the peak check against a file that is nearly empty. The peak itself is clip volume
  // times source volume, 0.5 x 0.5 = 0.25.
  ASSERT_GT(samples.size(), 2000u);
  EXPECT_NEAR(peak(samples), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace hollyfen
