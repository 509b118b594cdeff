/*
 * Turns a sound's JSON parameters into mono samples. read_part() parses the JSON into a tree of
 * parts, handing each part's settings down to its tracks; raw_seconds() measures that tree and
 * render_part() adds its notes into one buffer. clip_seconds(), synthesize() and sound_problems()
 * all go through the same parser, so length, samples and reported problems agree on what an entry
 * means. Only sound_problems() passes a list for messages; the others pass null and malformed
 * values are skipped silently.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hollyfen {

namespace {

using nlohmann::json;

enum class Wave { sine, square, triangle, saw, noise };

// The sound itself is depth 0, so tracks can nest four levels below it. This bounds the recursion
// in read_part(), raw_seconds() and render_part().
constexpr int kMaxTrackDepth = 4;

// Settings of one part. The initial values apply to the outermost sound; a track starts from a
// copy of its parent's instead.
struct Voice {
  Wave wave = Wave::sine;
  double volume = 0.6;
  double decay = 0.0;
  double attack = 0.002;
  double release = 0.005;
  double tempo = 0.0;  // 0: note lengths in seconds
};

struct Note {
  double freq = 0.0;  // 0: rest
  // Already converted from beats when the part has a tempo.
  double seconds = 0.0;
};

// Sample index of a moment: half-up rounding after a nudge, so 0.15 + 0.3 s lands on the same
// sample as 0.45 s although the sum is a hair below it in binary.
size_t sample_at(double seconds, int rate) {
  return static_cast<size_t>(std::floor(seconds * rate + 0.5 + 1e-6));
}

bool finite_number(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

std::optional<Wave> parse_wave(const json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "sine") return Wave::sine;
  if (s == "square") return Wave::square;
  if (s == "triangle") return Wave::triangle;
  if (s == "saw") return Wave::saw;
  if (s == "noise") return Wave::noise;
  return std::nullopt;
}

// Reads the settings a part passes on to its tracks; problems go to `problems` when given.
Voice read_voice(const json& p, Voice v, const std::string& where,
                 std::vector<std::string>* problems) {
  const auto bad = [&](const std::string& key, const std::string& what) {
    if (problems) problems->push_back(where + key + ": " + what);
  };
  if (auto it = p.find("wave"); it != p.end()) {
    // An invalid value leaves the inherited setting in place; the same goes for the numbers below.
    if (auto w = parse_wave(*it)) v.wave = *w;
    else bad("wave", "expected sine, square, triangle, saw or noise");
  }
  const auto number = [&](const char* key, double& out, double lo, double hi) {
    auto it = p.find(key);
    if (it == p.end()) return;
    if (finite_number(*it) && it->get<double>() >= lo && it->get<double>() <= hi) {
      out = it->get<double>();
    } else {
      bad(key, fmt::format("expected a number from {:g} to {:g}", lo, hi));
    }
  };
  number("volume", v.volume, 0.0, 1.0);
  number("decay", v.decay, 0.0, 1e6);
  number("attack", v.attack, 0.0, max_sound_seconds);
  number("release", v.release, 0.0, max_sound_seconds);
  // Handled apart from the others because 0 is not accepted: it internally means "lengths in
  // seconds". A track under a part with a tempo can therefore change the tempo but not return to
  // seconds.
  if (auto it = p.find("tempo"); it != p.end()) {
    if (finite_number(*it) && it->get<double>() >= 1.0 && it->get<double>() <= 1000.0) {
      v.tempo = it->get<double>();
    } else {
      bad("tempo", "expected beats per minute from 1 to 1000");
    }
  }
  return v;
}

// Hz of a pitch value, 0 for a rest; nullopt when it is neither.
std::optional<double> read_pitch(const json& j) {
  if (j.is_null()) return 0.0;
  if (finite_number(j) && j.get<double>() >= 0.0) return j.get<double>();
  if (j.is_string()) {
    const double f = note_frequency(j.get<std::string>());
    if (f > 0.0) return f;
  }
  return std::nullopt;
}

std::vector<Note> read_notes(const json& p, const Voice& v, const std::string& where,
                             std::vector<std::string>* problems) {
  const auto bad = [&](const std::string& key, const std::string& what) {
    if (problems) problems->push_back(where + key + ": " + what);
  };
  std::vector<Note> notes;
  // Seconds per length unit: at tempo 100 a beat is 0.6 s, so ["C3", 2] lasts 1.2 s.
  const double unit = v.tempo > 0.0 ? 60.0 / v.tempo : 1.0;
  const auto freq_it = p.find("freq");
  const auto notes_it = p.find("notes");
  // Only reported; when both are present the branch below uses notes and ignores freq.
  if (freq_it != p.end() && notes_it != p.end()) bad("freq", "give either freq or notes, not both");
  if (notes_it != p.end() && p.contains("seconds")) bad("seconds", "notes carry their own lengths");
  if (notes_it != p.end()) {
    if (!notes_it->is_array()) {
      bad("notes", "expected an array of [pitch, length]");
      return notes;
    }
    for (size_t i = 0; i < notes_it->size(); ++i) {
      const json& n = (*notes_it)[i];
      const std::string key = "notes/" + std::to_string(i);
      if (!n.is_array() || n.size() != 2 || !finite_number(n[1]) || n[1].get<double>() < 0.0) {
        bad(key, "expected [pitch, length] with a length of 0 or more");
        // A malformed entry is dropped with its length, so later notes move earlier. A bad pitch
        // with a good length, below, becomes a rest and keeps the timing.
        continue;
      }
      std::optional<double> f = read_pitch(n[0]);
      if (!f) bad(key, "expected a pitch in Hz, a note name like \"A4\", or 0 for a rest");
      notes.push_back({f.value_or(0.0), n[1].get<double>() * unit});
    }
  } else if (freq_it != p.end()) {
    std::optional<double> f = read_pitch(*freq_it);
    if (!f) bad("freq", "expected a pitch in Hz or a note name like \"A4\"");
    double seconds = 0.0;
    // Taken as seconds even when a tempo is set; only the lengths in notes count in beats.
    if (auto s = p.find("seconds"); s != p.end() && finite_number(*s) && s->get<double>() >= 0.0) {
      seconds = s->get<double>();
    } else {
      bad("seconds", "a tone needs its length in seconds, 0 or more");
    }
    notes.push_back({f.value_or(0.0), seconds});
  } else if (auto s = p.find("seconds"); s != p.end()) {
    // A length alone: noise has no pitch, and any other wave then plays silence.
    if (finite_number(*s) && s->get<double>() >= 0.0) {
      // The 1.0 only marks the note as audible, since render_part() skips a frequency of 0 and
      // noise ignores the phase.
      notes.push_back({v.wave == Wave::noise ? 1.0 : 0.0, s->get<double>()});
    } else {
      bad("seconds", "expected a length in seconds, 0 or more");
    }
  }
  return notes;
}

double notes_seconds(const std::vector<Note>& notes) {
  double total = 0.0;
  for (const Note& n : notes) total += n.seconds;
  return total;
}

// A part: its own notes, and the tracks under it played at the same time.
struct Part {
  Voice voice;
  std::vector<Note> notes;
  std::vector<Part> tracks;
};

// `where` is the path put before each message: empty for the sound itself, otherwise ending in a
// slash, as in "tracks/0/".
Part read_part(const json& p, const Voice& inherited, const std::string& where, int depth,
               std::vector<std::string>* problems) {
  Part part;
  if (!p.is_object()) {
    if (problems) {
      problems->push_back(where.empty()
                              ? "expected an object"
                              : where.substr(0, where.size() - 1) + ": expected an object");
    }
    return part;
  }
  if (problems) {
    static constexpr std::string_view known[] = {"wave",    "freq",   "seconds", "notes",
                                                 "tempo",   "volume", "decay",   "attack",
                                                 "release", "tracks", "loop"};
    for (const auto& [key, value] : p.items()) {
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        problems->push_back(where + key + ": unknown key");
      }
    }
    if (auto it = p.find("loop"); it != p.end() && !it->is_boolean()) {
      problems->push_back(where + "loop: expected true or false");
    }
  }
  // Read before the notes, which depend on its tempo and wave.
  part.voice = read_voice(p, inherited, where, problems);
  part.notes = read_notes(p, part.voice, where, problems);
  if (auto it = p.find("tracks"); it != p.end()) {
    if (!it->is_array()) {
      if (problems) problems->push_back(where + "tracks: expected an array of parts");
    } else if (depth >= kMaxTrackDepth) {
      if (problems) problems->push_back(where + "tracks: nested too deep");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        // Passes this part's merged voice, not `inherited`, so settings flow down through each
        // level.
        part.tracks.push_back(read_part((*it)[i], part.voice,
                                        where + "tracks/" + std::to_string(i) + "/", depth + 1,
                                        problems));
      }
    }
  }
  // Only the outermost sound is told off for being empty; a track without notes is accepted as
  // silence.
  if (problems && part.notes.empty() && part.tracks.empty() && where.empty()) {
    problems->push_back("a sound needs freq and seconds, notes, or tracks");
  }
  return part;
}

// Tracks start together, so the longest one counts, not the sum. Left uncapped so sound_problems()
// can notice an overlong sound: notes of 400 s with a track of 700 s give 700 here and 600 from
// part_seconds().
double raw_seconds(const Part& part) {
  double s = notes_seconds(part.notes);
  for (const Part& t : part.tracks) s = std::max(s, raw_seconds(t));
  return s;
}

double part_seconds(const Part& part) { return std::min(raw_seconds(part), max_sound_seconds); }

// Expects phase in [0, 1), one full cycle. `noise` is the generator's state, which the caller
// keeps between samples.
float wave_sample(Wave wave, double phase, uint32_t& noise) {
  switch (wave) {
    case Wave::sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::square: return phase < 0.5 ? 1.0f : -1.0f;
    // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
    case Wave::triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
    case Wave::saw: return static_cast<float>(2.0 * phase - 1.0);
    case Wave::noise:
      // A xorshift step: a state of 0 would stay 0 forever, so the seed must be nonzero. Dividing
      // by 2^31 and subtracting 1 maps the 32-bit range onto -1 to 1.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}

// Adds to `out` rather than overwriting it, which is how tracks sound together. The noise state
// restarts for each part but runs on across the notes within it.
void render_part(const Part& part, int rate, std::vector<float>& out) {
  uint32_t noise = 0x9e3779b9u;
  double start = 0.0;
  for (const Note& n : part.notes) {
    // Past the limit start and end are equal, so the remaining notes cover no samples.
    const double end = std::min(start + n.seconds, max_sound_seconds);
    // Sample positions from the running total, so long sequences do not drift.
    const size_t first = sample_at(start, rate);
    // The part may round to a sample beyond the buffer, whose size the caller fixed.
    const size_t last = std::min(out.size(), sample_at(end, rate));
    if (n.freq > 0.0) {
      const Voice& v = part.voice;
      double phase = 0.0;
      const double phase_step = n.freq / rate;
      for (size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double left = static_cast<double>(last - i) / rate;
        double env = v.volume * std::exp(-v.decay * t);
        // Attack and release are separate factors, so on a short note both can apply to the same
        // sample. At rate 1000 with a 0.002 s attack, the first two samples are scaled by 0 and
        // 0.5; with a 0.005 s release, the last is scaled by 0.2.
        if (v.attack > 0.0 && t < v.attack) env *= t / v.attack;
        if (v.release > 0.0 && left < v.release) env *= left / v.release;
        out[i] += static_cast<float>(env) * wave_sample(v.wave, phase, noise);
        phase += phase_step;
        // Keeps the phase within one cycle, as the square, triangle and saw formulas need.
        phase -= std::floor(phase);
      }
    }
    start = end;
  }
  for (const Part& t : part.tracks) render_part(t, rate, out);
}

}  // namespace

double note_frequency(const std::string& name) {
  static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0.0;
  // Clearing this bit turns a lowercase ASCII letter into uppercase, so "a4" equals "A4".
  const char letter = static_cast<char>(name[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return 0.0;
  int semitone = semitones[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    // May reach -1, which is fine: "Cb4" gives 12 x 5 - 1 = 59, the same as "B3".
    --semitone;
    ++i;
  }
  const std::string_view octave_text = std::string_view(name).substr(i);
  // Two characters allow octaves such as "10" or "-1"; a name with no octave, like "A#", is not a
  // note.
  if (octave_text.empty() || octave_text.size() > 2) return 0.0;
  int octave = 0;
  bool negative = false;
  for (size_t k = 0; k < octave_text.size(); ++k) {
    const char c = octave_text[k];
    if (k == 0 && c == '-') {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      octave = octave * 10 + (c - '0');
    } else {
      return 0.0;
    }
  }
  if (negative && octave_text.size() == 1) return 0.0;
  if (negative) octave = -octave;
  // "A4" gives 12 x 5 + 9 = 69 and so 440 Hz; "C#5" gives 12 x 6 + 1 = 73, four semitones higher,
  // about 554.4 Hz.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double clip_seconds(const json& params) {
  return part_seconds(read_part(params, Voice{}, "", 0, nullptr));
}

std::vector<float> synthesize(const json& params, int sample_rate) {
  if (sample_rate <= 0) return {};
  const Part part = read_part(params, Voice{}, "", 0, nullptr);
  // Sized from the capped length with the same rounding render_part() uses for note edges.
  std::vector<float> out(sample_at(part_seconds(part), sample_rate), 0.0f);
  render_part(part, sample_rate, out);
  // Clipped once after all parts are added, so a loud moment that another track cancels is not
  // distorted.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

std::vector<std::string> sound_problems(const json& params) {
  std::vector<std::string> problems;
  const Part part = read_part(params, Voice{}, "", 0, &problems);
  // Needs the uncapped length, because part_seconds() never exceeds the limit.
  if (raw_seconds(part) > max_sound_seconds) {
    problems.push_back("longer than " + std::to_string(static_cast<int>(max_sound_seconds)) +
                       " seconds");
  }
  return problems;
}

}  // namespace hollyfen
