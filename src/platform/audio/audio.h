#pragma once
// The audio module's service: a model of the mixer that every AudioSource plays through.
//
// - Voices: what is sounding now. A voice belongs to its source; its loudness is the source's
//   volume x the volume scale it was started with x master_volume (0 while the source is
//   muted), read live, so turning the music source down also quietens a click played on it.
//   Positions run in unscaled time: pausing the game (time scale 0) does not stop sound. A
//   one-shot voice ends after its clip's length; the clip played by play() ends too unless the
//   source loops, and then it runs until stop(). A stopped, disabled or destroyed source's
//   voices end.
// - The recorder: every sound started is appended to played() with its clip, its loudness
//   (without mute), the source's object path and the game time, so tests can say "the click
//   played at 0.8". The oldest records are dropped past a few thousand so a long run stays small.
// - The mix: the desktop client pulls samples with mix() from its audio thread. The main thread
//   publishes the voices (at every start and stop, and at the start of each frame, which picks
//   up volume changes made during the last one); mix() reads only what was published, and sound
//   samples (synthesised from the manifest, see synth.h) are cached per sample rate.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AudioSource;

struct PlayRecord {
  std::string clip;
  float volume = 0.0f;  // source volume x volume scale x master volume, when it started
  std::string object;   // path of the source's object
  double time = 0.0;    // game time when it started
  bool one_shot = false;
  bool loop = false;
  bool muted = false;  // the source was muted: nothing was heard
};

struct VoiceInfo {
  uint64_t id = 0;  // new for every start, so a restarted clip is a new voice
  std::string clip;
  std::string object;
  float volume = 0.0f;  // effective loudness now
  bool loop = false;
  bool one_shot = false;
  double position = 0.0;  // seconds into the clip
  double length = 0.0;    // seconds
};

class Audio : public Service {
 public:
  explicit Audio(Runtime& runtime);

  [[nodiscard]] float master_volume() const { return master_; }
  void set_master_volume(float volume);  // clamped to 0..1

  // --- For AudioSource ----------------------------------------------------------------
  // Starts `clip` on `source`; play() (one_shot false) replaces the source's previous clip,
  // one-shots add up. False, with a log line, when the manifest has no such sound.
  bool start(AudioSource& source, const std::string& clip, float volume_scale, bool one_shot);
  void stop(const AudioSource& source);
  [[nodiscard]] bool playing(const AudioSource& source) const;

  // --- What plays (main thread) ---------------------------------------------------------
  [[nodiscard]] std::vector<VoiceInfo> voices() const;
  [[nodiscard]] const std::vector<PlayRecord>& played() const { return played_; }
  [[nodiscard]] std::vector<PlayRecord> played(std::string_view clip) const;
  void clear_played() { played_.clear(); }
  // Length of a sound of the manifest in seconds; 0 when there is none.
  [[nodiscard]] double clip_seconds(const std::string& clip);

  // --- Mixing (any thread) --------------------------------------------------------------
  // Makes the current voices visible to mix() and snapshot(). Main thread; the service does it
  // at every start and stop and at the start of each frame.
  void publish();
  [[nodiscard]] std::vector<VoiceInfo> snapshot() const;
  // Synthesises every sound of the manifest for `sample_rate` now (main thread, before the
  // device starts), so the audio thread never has to.
  void prepare(int sample_rate);
  // Mono samples of a sound at `sample_rate`, synthesised on first use; nullptr when unknown.
  [[nodiscard]] std::shared_ptr<const std::vector<float>> samples(const std::string& clip,
                                                                  int sample_rate);
  // Writes `frames` interleaved stereo frames (2 x frames floats): the sum of the published
  // voices at their loudness, each continuing where the previous call left it, clipped to
  // [-1, 1].
  void mix(float* out_stereo, int frames, int sample_rate);

 private:
  struct Voice {
    uint64_t id = 0;
    Ref<AudioSource> source;
    std::string clip;
    std::string object;
    float scale = 1.0f;
    bool one_shot = false;
    double start = 0.0;   // unscaled time
    double length = 0.0;  // seconds
  };

  [[nodiscard]] double now() const;
  [[nodiscard]] bool ended(const Voice& v, double now) const;
  [[nodiscard]] bool loops(const Voice& v) const;
  [[nodiscard]] VoiceInfo info(const Voice& v, double now) const;
  void prune();
  void record(PlayRecord r);
  // The manifest entry of a sound, copied once so the audio thread can synthesise it.
  std::shared_ptr<const nlohmann::json> params(const std::string& clip);

  Runtime& runtime_;
  float master_ = 1.0f;
  uint64_t next_id_ = 1;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> played_;
  std::set<std::string, std::less<>> reported_;

  mutable std::mutex published_mutex_;
  std::shared_ptr<const std::vector<VoiceInfo>> published_;

  std::mutex cache_mutex_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> params_;
  std::map<std::pair<std::string, int>, std::shared_ptr<const std::vector<float>>> samples_;

  std::mutex mix_mutex_;
  std::unordered_map<uint64_t, size_t> cursors_;  // voice id → next sample
};

}  // namespace hollyfen
