#pragma once
// Sounds are made from parameters in the manifest's "sounds" section, never recorded:
//
//   "click":    { "wave": "square", "freq": 1200, "seconds": 0.04, "decay": 30, "volume": 0.5 }
//   "chime":    { "wave": "sine", "notes": [[880, 0.15], [1320, 0.3]], "decay": 4 }
//   "key":      { "wave": "noise", "seconds": 0.03, "decay": 60 }
//   "music":    { "tempo": 100, "loop": true, "tracks": [
//                  { "wave": "triangle", "notes": [["C5", 1], ["E5", 1], [0, 1], ["G5", 1]] },
//                  { "wave": "sine", "volume": 0.3, "notes": [["C3", 2], ["G2", 2]] } ] }
//
//   wave     "sine" (default), "square", "triangle", "saw", "noise"
//   freq     one tone: Hz, or a note name ("A4" = 440 Hz, "C#5", "Eb3"); with "seconds"
//   notes    a sequence of [pitch, length]: pitch in Hz, a note name, or 0 / null for a rest
//   tempo    beats per minute: note lengths are beats instead of seconds
//   volume   peak amplitude 0..1 (default 0.6)
//   decay    each note fades as e^(-decay x t), t in seconds from the note's start (default 0)
//   attack   seconds of fade-in at each note's start (default 0.002: no click at the edge)
//   release  seconds of fade-out at each note's end (default 0.005)
//   tracks   parts played together, each a sound of its own that takes wave, volume, decay,
//            attack, release and tempo from the sound unless it sets them; the sound lasts as
//            long as its longest part
//   loop     the clip is written to repeat seamlessly (a note for authors; whether it repeats
//            is the audio source's loop flag)
// Samples are mono floats in [-1, 1], round(seconds x rate) of them; parts that add up beyond
// [-1, 1] are clipped. A sound is at most max_sound_seconds long. Noise is the same every time
// (a fixed seed), so runs repeat.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hollyfen {

inline constexpr double max_sound_seconds = 600.0;

// The samples of a sound at `sample_rate`; whatever is malformed is left out (a bad note is a
// rest), so content mistakes give silence rather than a crash.
[[nodiscard]] std::vector<float> synthesize(const nlohmann::json& params, int sample_rate);
// Length in seconds, as synthesize() makes it.
[[nodiscard]] double clip_seconds(const nlohmann::json& params);
// What is wrong with a sound entry ("notes/2: expected [pitch, length]"), for lint and logs.
[[nodiscard]] std::vector<std::string> sound_problems(const nlohmann::json& params);
// Hz of a note name ("A4", "C#5", "Bb2"), or 0 when it is not one.
[[nodiscard]] double note_frequency(const std::string& name);

}  // namespace hollyfen
