/*
 * Checks the samples that Audio::mix writes against a sum rebuilt from the clips' own synthesised
 * samples. A test starts sounds on one or both sources, mixes some frames and passes the output to
 * expect_mix with a list of Parts saying which clip should be heard, how loud and from where. Each
 * mix call moves the voices forward, so the order and size of the calls decide the offsets
 * expected later. Stepping the world brings volume changes to the mix without moving those
 * positions.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A low rate keeps the sample counts small and whole: 0.1 s is 800 samples and the 0.01 s loop is
// 80.
constexpr int kRate = 8000;

constexpr const char* kMixSounds = R"({ "sounds": {
  "hum":   { "wave": "sine", "freq": 220, "seconds": 0.1 },
  "beep":  { "wave": "square", "freq": 500, "seconds": 0.05, "volume": 0.3 },
  "loud":  { "wave": "square", "freq": 100, "seconds": 0.1, "volume": 1 },
  "loop":  { "wave": "triangle", "freq": 400, "seconds": 0.01 }
} })";

// Both sources are added without a clip, so nothing sounds until a test starts it.
struct MixFixture {
  World w;
  AudioSource* a = nullptr;
  AudioSource* b = nullptr;

  MixFixture() {
    w.set_assets(nlohmann::json::parse(kMixSounds));
    a = &w.make("A").add_component<AudioSource>();
    b = &w.make("B").add_component<AudioSource>();
  }
  Audio& audio() { return w.runtime().service<Audio>(); }
  std::vector<float> mix(int frames) {
    // A frame is two floats, left then right. The filler lies outside -1 to 1, so a sample left
    // unwritten cannot match any expected value.
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);  // mix() must overwrite
    audio().mix(out.data(), frames, kRate);
    return out;
  }
  // Dereferences the result of samples(), which is null for a name not in the manifest, so the
  // name must be one from kMixSounds.
  std::vector<float> clip(const char* name) { return *audio().samples(name, kRate); }
};

// Frame f of the expected mix: each clip's samples from `offset`, at its volume.
struct Part {
  const char* clip;
  float volume;
  // Counts the frames that earlier mix calls have already used up.
  size_t offset = 0;
  bool loop = false;
};

// Adds up the parts for each frame and clamps the sum, not the single parts. A part past its end
// adds nothing unless it loops. A failed ASSERT leaves this helper at the first wrong frame, but
// the calling test goes on.
void expect_mix(MixFixture& f, const std::vector<float>& out, const std::vector<Part>& parts) {
  const size_t frames = out.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    float want = 0.0f;
    for (const Part& p : parts) {
      const std::vector<float> s = f.clip(p.clip);
      size_t k = p.offset + i;
      if (p.loop) k %= s.size();
      if (k < s.size()) want += s[k] * p.volume;
    }
    want = std::clamp(want, -1.0f, 1.0f);
    ASSERT_NEAR(out[2 * i], want, 1e-6f) << "frame " << i;
    ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
  }
}

TEST(Mix, SumsVoicesAtTheirVolumes) {
  struct Case {
    const char* name;
    std::function<void(MixFixture&)> play;
    std::vector<Part> parts;
  };
  // Each part's volume is the product of source volume, scale and master volume, as in 0.5 x 0.8 =
  // 0.4. Muted and stopped sounds have no part, so they must add nothing.
  const Case cases[] = {
      {"nothing playing", [](MixFixture&) {}, {}},
      {"one voice", [](MixFixture& f) { f.a->play_one_shot(AudioClip("hum")); }, {{"hum", 1.0f}}},
      {"source volume",
       [](MixFixture& f) {
         f.a->volume = 0.5f;
         f.a->play_one_shot(AudioClip("hum"));
       },
       {{"hum", 0.5f}}},
      {"volume scale x source volume",
       [](MixFixture& f) {
         f.a->volume = 0.5f;
         f.a->play_one_shot(AudioClip("hum"), 0.8f);
       },
       {{"hum", 0.4f}}},
      {"two sources add",
       [](MixFixture& f) {
         f.a->play_one_shot(AudioClip("hum"), 0.5f);
         f.b->volume = 0.25f;
         f.b->play_one_shot(AudioClip("beep"));
       },
       {{"hum", 0.5f}, {"beep", 0.25f}}},
      {"master volume",
       [](MixFixture& f) {
         f.audio().set_master_volume(0.5f);
         f.a->play_one_shot(AudioClip("hum"));
         f.b->play_one_shot(AudioClip("beep"));
       },
       {{"hum", 0.5f}, {"beep", 0.5f}}},
      {"muted source is silent",
       [](MixFixture& f) {
         f.a->mute = true;
         f.a->play_one_shot(AudioClip("hum"));
         f.b->play_one_shot(AudioClip("beep"));
       },
       {{"beep", 1.0f}}},
      {"stopped source is silent",
       [](MixFixture& f) {
         f.a->play_one_shot(AudioClip("hum"));
         f.b->play_one_shot(AudioClip("beep"));
         f.a->stop();
       },
       {{"beep", 1.0f}}},
      {"loud voices are clipped",
       [](MixFixture& f) {
         f.a->play_one_shot(AudioClip("loud"));
         f.b->play_one_shot(AudioClip("loud"));
       },
       {{"loud", 1.0f}, {"loud", 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MixFixture f;
    c.play(f);
    // 400 frames just fit the shortest clip used in these cases: "beep" has 0.05 x 8000 = 400
    // samples.
    expect_mix(f, f.mix(400), c.parts);
  }
}

TEST(Mix, EachCallContinuesWhereTheLastEnded) {
  MixFixture f;
  f.a->play_one_shot(AudioClip("hum"));  // 800 samples
  (void)f.mix(300);
  expect_mix(f, f.mix(300), {{"hum", 1.0f, 300}});
  // This call covers samples 600 to 899 of 800, so sound fills frames 0 to 199 and frame 250 must
  // be silent.
  const std::vector<float> tail = f.mix(300);  // 200 samples left, then silence
  expect_mix(f, tail, {{"hum", 1.0f, 600}});
  EXPECT_EQ(tail[2 * 250], 0.0f);
}

TEST(Mix, LoopingVoiceWrapsAround) {
  MixFixture f;
  f.a->clip = AudioClip("loop");  // 80 samples
  f.a->loop = true;
  f.a->play();
  expect_mix(f, f.mix(250), {{"loop", 1.0f, 0, true}});
  // The first call wrapped three times and stopped at 250 - 3 x 80 = 10, so this one has to begin
  // at sample 10 of the loop.
  expect_mix(f, f.mix(100), {{"loop", 1.0f, 250, true}});
}

TEST(Mix, VolumeChangesReachTheMixAtTheNextFrame) {
  MixFixture f;
  f.a->clip = AudioClip("hum");
  f.a->loop = true;
  f.a->play();
  f.a->volume = 0.25f;
  // The step carries the new volume to the mixer. The expected offset is still 0, because world
  // time does not move the mix position.
  f.w.step();
  expect_mix(f, f.mix(100), {{"hum", 0.25f, 0, true}});
}

TEST(Mix, RestartedClipStartsAgainFromItsBeginning) {
  MixFixture f;
  f.a->clip = AudioClip("hum");
  f.a->play();
  (void)f.mix(500);
  // Without the restart, the next mix would continue at sample 500.
  f.a->play();
  expect_mix(f, f.mix(200), {{"hum", 1.0f}});
}

TEST(Mix, PrepareSynthesisesEveryManifestSound) {
  MixFixture f;
  f.audio().prepare(kRate);
  for (const char* name : {"hum", "beep", "loud", "loop"}) {
    auto s = f.audio().samples(name, kRate);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->size(), static_cast<size_t>(std::llround(f.audio().clip_seconds(name) * kRate)));
    // Compares the pointers, not the contents: a second request must return the same buffer.
    EXPECT_EQ(s, f.audio().samples(name, kRate)) << "cached per sample rate";
  }
  EXPECT_EQ(f.audio().samples("nope", kRate), nullptr);
  // Another rate gets its own buffer: 1600 samples for "hum" at 16000 against 800 at 8000.
  EXPECT_EQ(f.audio().samples("hum", 2 * kRate)->size(),
            2 * f.audio().samples("hum", kRate)->size());
}

TEST(Mix, NonsenseArgumentsWriteNothingHarmful) {
  MixFixture f;
  f.a->play_one_shot(AudioClip("hum"));
  f.audio().mix(nullptr, 100, kRate);
  std::vector<float> out(20, 5.0f);
  // Zero frames leave the buffer as it was. A rate of zero in the next call still fills all ten
  // frames with silence, even though "hum" is playing.
  f.audio().mix(out.data(), 0, kRate);
  EXPECT_EQ(out[0], 5.0f);
  f.audio().mix(out.data(), 10, 0);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; }));
}

}  // namespace
}  // namespace hollyfen
