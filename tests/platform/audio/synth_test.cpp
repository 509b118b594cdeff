/*
 * Tests the functions that turn a JSON sound description into samples, with no scene or audio
 * service involved. Three of them read the same description and have to agree: sound_problems
 * lists its faults, clip_seconds gives its length and synthesize renders it at a given rate.
 * Well-formed sounds are checked for length, range and pitch. Malformed ones must be reported and
 * still render to output of limited size and loudness.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hollyfen {
namespace {

using nlohmann::json;

// Returns the largest absolute sample from `from` up to but not including `to`, which is cut to
// the size. An empty range gives 0, so an upper limit alone would pass for missing output. A NaN
// is passed over because std::max keeps p when the comparison is false, hence the separate
// isfinite check below.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(Synth, GameSoundsHaveTheirLengthStayInRangeAndAreHeard) {
  struct Case {
    const char* name;
    const char* params;
    double seconds;
  };
  // With several tracks, the longest sets the length: at tempo 100 a beat is 0.6 s, and tracks of
  // 4 and 6 beats give 6 x 0.6 = 3.6 s. A pitch of null or 0 is a rest that still takes up its
  // time.
  const Case cases[] = {
      {"click", R"({ "wave": "square", "freq": 1200, "seconds": 0.04, "decay": 30 })", 0.04},
      {"task chime", R"({ "wave": "sine", "notes": [[880, 0.15], [1320, 0.3]], "decay": 4 })",
       0.45},
      {"typewriter key", R"({ "wave": "noise", "seconds": 0.03, "decay": 60, "volume": 0.4 })",
       0.03},
      {"note names and a rest",
       R"({ "wave": "triangle", "notes": [["A4", 0.2], [null, 0.1], ["C#5", 0.2]] })", 0.5},
      {"music loop in beats", R"({ "tempo": 100, "loop": true, "tracks": [
          { "wave": "triangle", "notes": [["C5", 1], ["E5", 1], ["G5", 1], [0, 1]] },
          { "wave": "saw", "volume": 0.2, "notes": [["C3", 2], ["G2", 2], ["C3", 2]] } ] })",
       3.6},
  };
  for (const int rate : {22050, 44100, 48000}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rate));
      const json p = json::parse(c.params);
      EXPECT_TRUE(sound_problems(p).empty()) << ::testing::PrintToString(sound_problems(p));
      EXPECT_NEAR(clip_seconds(p), c.seconds, 1e-9);
      const std::vector<float> s = synthesize(p, rate);
      // The size is the length times the rate, rounded to the nearest sample: 0.04 s at 44100 is
      // 1764.
      EXPECT_EQ(s.size(), static_cast<size_t>(std::llround(c.seconds * rate)));
      EXPECT_LE(peak(s), 1.0f);
      EXPECT_GT(peak(s), 0.1f);
      EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
    }
  }
}

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    double hz;
  };
  // An octave doubles the pitch, as from A4 at 440 to A5 at 880. Letters may be lower case and
  // octaves negative. A name with an unknown letter, no octave number, trailing text or too many
  // digits gives 0.
  const Case cases[] = {{"A4", 440.0},     {"A5", 880.0},     {"a3", 220.0},   {"C4", 261.6256},
                        {"C#4", 277.1826}, {"Bb3", 233.0819}, {"C-1", 8.1758}, {"G9", 12543.854},
                        {"H4", 0.0},       {"A", 0.0},        {"A#", 0.0},     {"A4x", 0.0},
                        {"A-", 0.0},       {"", 0.0},         {"A123", 0.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(note_frequency(c.name), c.hz, 1e-3) << c.name;
  }
}

TEST(Synth, ToneHasItsPitch) {
  const int rate = 48000;
  const auto s =
      synthesize(json::parse(R"({ "wave": "square", "freq": 1200, "seconds": 0.5 })"), rate);
  int rising = 0;
  // Counts the upward zero crossings, one for each period: 1200 Hz x 0.5 s = 600. The tolerance of
  // 2 allows for the cut edges at both ends.
  for (size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0.0f && s[i] >= 0.0f;
  EXPECT_NEAR(rising, 600, 2);
}

TEST(Synth, RestsAreSilentAndDecayFades) {
  const int rate = 8000;
  const auto s =
      synthesize(json::parse(R"({ "notes": [[440, 0.5], [0, 0.25]], "decay": 8 })"), rate);
  // 0.75 s at 8000 is 6000 samples, and the rest begins at 0.5 x 8000 = 4000. The fade is judged
  // by comparing the first 400 samples of the note with its last 600.
  ASSERT_EQ(s.size(), 6000u);
  EXPECT_EQ(peak(s, 4000), 0.0f);
  EXPECT_GT(peak(s, 0, 400), 4.0f * peak(s, 3400, 4000));
}

TEST(Synth, NoiseIsTheSameEveryTime) {
  const json p = json::parse(R"({ "wave": "noise", "seconds": 0.05 })");
  // The comparison is exact, so noise must begin from the same state in every call and carry
  // nothing over.
  EXPECT_EQ(synthesize(p, 22050), synthesize(p, 22050));
}

TEST(Synth, LoudTracksAreClippedNotWrapped) {
  // Two equal square waves rise and fall together, so their sum leaves the range unless it is
  // limited to 1.
  const auto s = synthesize(json::parse(R"({ "volume": 1, "tracks": [
      { "wave": "square", "freq": 100, "seconds": 0.1 },
      { "wave": "square", "freq": 100, "seconds": 0.1 } ] })"),
                            8000);
  EXPECT_FLOAT_EQ(peak(s), 1.0f);
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return x >= -1.0f && x <= 1.0f; }));
}

TEST(Synth, MalformedSoundsAreReportedAndStillSafe) {
  struct Case {
    const char* params;
    const char* problem;
  };
  // Messages start with the path to the faulty value, counted from zero: "notes/1" is the second
  // note.
  const Case cases[] = {
      {R"({ "wave": "sqaure", "freq": 440, "seconds": 0.1 })",
       "wave: expected sine, square, triangle, saw or noise"},
      {R"({ "freq": "Z9", "seconds": 0.1 })",
       "freq: expected a pitch in Hz or a note name like \"A4\""},
      {R"({ "freq": 440 })", "seconds: a tone needs its length in seconds, 0 or more"},
      {R"({ "notes": [[440]] })", "notes/0: expected [pitch, length] with a length of 0 or more"},
      {R"({ "notes": [[440, -1]] })",
       "notes/0: expected [pitch, length] with a length of 0 or more"},
      {R"({ "notes": [["A4", 0.1], ["X", 0.1]] })",
       "notes/1: expected a pitch in Hz, a note name like \"A4\", or 0 for a rest"},
      {R"({ "notes": 5 })", "notes: expected an array of [pitch, length]"},
      {R"({ "notes": [[440, 1]], "seconds": 2 })", "seconds: notes carry their own lengths"},
      {R"({ "freq": 440, "seconds": 1, "notes": [[440, 1]] })",
       "freq: give either freq or notes, not both"},
      {R"({ "freq": 440, "seconds": 0.1, "volume": 2 })", "volume: expected a number from 0 to 1"},
      {R"({ "tempo": 0, "notes": [[440, 1]] })", "tempo: expected beats per minute from 1 to 1000"},
      {R"({ "freq": 440, "seconds": 0.1, "pitch": 2 })", "pitch: unknown key"},
      {R"({ "freq": 440, "seconds": 0.1, "loop": "yes" })", "loop: expected true or false"},
      {R"({ "tracks": [ { "wave": "bell", "freq": 440, "seconds": 0.1 } ] })",
       "tracks/0/wave: expected sine, square, triangle, saw or noise"},
      {R"({ "tracks": [ 3 ] })", "tracks/0: expected an object"},
      {R"({ "wave": "sine" })", "a sound needs freq and seconds, notes, or tracks"},
      {R"([1, 2])", "expected an object"},
      {R"({ "freq": 440, "seconds": 1e9 })", "longer than 600 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    const json p = json::parse(c.params);
    // Contains lets a description have further problems besides the one listed.
    EXPECT_THAT(sound_problems(p), ::testing::Contains(std::string(c.problem)));
    // Ten samples per second keep the buffer small even for the 1e9 second sound, whose length is
    // cut to max_sound_seconds. The extra 1 in the limit allows for rounding.
    const std::vector<float> s = synthesize(p, 10);
    EXPECT_LE(s.size(), static_cast<size_t>(max_sound_seconds * 10) + 1);
    EXPECT_LE(peak(s), 1.0f);
  }
  EXPECT_DOUBLE_EQ(clip_seconds(json::parse(R"({ "freq": 440, "seconds": 1e9 })")),
                   max_sound_seconds);
  // A rate of zero gives no samples, even for a valid sound.
  EXPECT_TRUE(synthesize(json::parse(R"({ "freq": 440, "seconds": 1 })"), 0).empty());
}

}  // namespace
}  // namespace hollyfen
