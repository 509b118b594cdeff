/*
 * Keeps the list of sounding voices, records what was started and mixes the result into stereo
 * frames. start() looks up a clip's parameters, adds a voice and publishes; stop() removes voices,
 * and a frame-start hook prunes ended ones and publishes again. publish() swaps in an immutable
 * list under published_mutex_, and mix() works from that list, so it touches neither voices_ nor
 * an AudioSource. mix() can synthesise only clips whose parameters params() has already cached.
 * voices_, played_, reported_ and master_ have no lock and belong to the main thread.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/data/content.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

// The recorder keeps at least this many of the latest records.
constexpr size_t kRecordsKept = 8192;

}  // namespace

Audio::Audio(Runtime& runtime) : runtime_(runtime) {
  // An empty list rather than null, because snapshot() and mix() dereference it without a check
  // and may run before the first publish().
  published_ = std::make_shared<const std::vector<VoiceInfo>>();
  runtime_.add_frame_start_hook([this] {
    prune();
    publish();
  });
}

void Audio::set_master_volume(float volume) {
  // std::clamp would let NaN through, and it would then spread into the volume of the voices.
  if (!std::isfinite(volume)) return;
  master_ = std::clamp(volume, 0.0f, 1.0f);
  publish();
}

double Audio::now() const { return runtime_.time().unscaled_time(); }

// Reads the source's loop flag live. Clearing it on a 2 s clip started 5 s ago ends the voice at
// once, since 5 >= 2. The length check keeps an empty clip from running forever and keeps fmod in
// info() from dividing by zero.
bool Audio::loops(const Voice& v) const {
  const AudioSource* s = v.source.try_get();
  return !v.one_shot && s && s->loop && v.length > 0.0;
}

bool Audio::ended(const Voice& v, double t) const {
  if (!v.source) return true;
  return !loops(v) && t - v.start >= v.length;
}

VoiceInfo Audio::info(const Voice& v, double t) const {
  VoiceInfo i;
  i.id = v.id;
  i.clip = v.clip;
  i.object = v.object;
  i.one_shot = v.one_shot;
  i.loop = loops(v);
  i.length = v.length;
  const double elapsed = t - v.start;
  // With a 2 s clip and 5 s elapsed, a loop is at 1 s, while a clip that does not repeat stays at
  // 2 s.
  i.position = i.loop ? std::fmod(elapsed, v.length) : std::min(elapsed, v.length);
  // A muted or vanished source leaves the volume at its default of 0; mix() still advances such a
  // voice.
  if (const AudioSource* s = v.source.try_get(); s && !s->mute) {
    i.volume = s->volume * v.scale * master_;
  }
  return i;
}

void Audio::prune() {
  const double t = now();
  std::erase_if(voices_, [&](const Voice& v) { return ended(v, t); });
}

// Reads the content and reported_ without a lock, so it is for the main thread; samples() looks
// only in params_. A found entry is served from the cache from then on, while a missing one is
// looked up again on each call.
std::shared_ptr<const nlohmann::json> Audio::params(const std::string& clip) {
  {
    std::lock_guard lock(cache_mutex_);
    if (auto it = params_.find(clip); it != params_.end()) return it->second;
  }
  const Content* content = runtime_.content();
  const nlohmann::json* entry = content ? content->assets().get(AssetKind::sound, clip) : nullptr;
  if (!entry) return nullptr;
  auto copy = std::make_shared<const nlohmann::json>(*entry);
  // The prefix keeps this apart from the "missing:" keys that start() puts in the same set, so
  // each kind of message is logged once per clip.
  if (reported_.insert("problems:" + clip).second) {
    for (const auto& p : sound_problems(*copy))
      runtime_.log().warnf("assets.json: sounds/{}: {}", clip, p);
  }
  std::lock_guard lock(cache_mutex_);
  return params_.emplace(clip, std::move(copy)).first->second;
}

double Audio::clip_seconds(const std::string& clip) {
  auto p = params(clip);
  return p ? hollyfen::clip_seconds(*p) : 0.0;
}

void Audio::record(PlayRecord r) {
  // Trimming in blocks avoids shifting the vector on each record: at 16384 entries the oldest 8192
  // go, then the new one is added. This invalidates references into played().
  if (played_.size() >= 2 * kRecordsKept) {
    played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kRecordsKept));
  }
  played_.push_back(std::move(r));
}

bool Audio::start(AudioSource& source, const std::string& clip, float volume_scale, bool one_shot) {
  // Checked before any voice is touched, so an unknown clip leaves what the source is playing
  // alone.
  const auto p = params(clip);
  if (!p) {
    if (reported_.insert("missing:" + clip).second) {
      runtime_.log().warnf("AudioSource on {}: no sound \"{}\" in the manifest; nothing played",
                           source.object().path(), clip);
    }
    return false;
  }
  prune();
  if (!one_shot) {
    std::erase_if(voices_, [&](const Voice& v) { return !v.one_shot && v.source == &source; });
  }
  Voice v;
  v.id = next_id_++;
  v.source = &source;
  v.clip = clip;
  v.object = source.object().path();
  v.scale = volume_scale;
  v.one_shot = one_shot;
  v.start = now();
  v.length = hollyfen::clip_seconds(*p);
  voices_.push_back(v);

  PlayRecord r;
  r.clip = clip;
  r.volume = source.volume * volume_scale * master_;
  r.object = v.object;
  r.time = runtime_.time().time();
  r.one_shot = one_shot;
  // loops() reads the voice's source, one_shot and length, so those must be filled in by now.
  r.loop = loops(v);
  r.muted = source.mute;
  record(std::move(r));
  publish();
  return true;
}

void Audio::stop(const AudioSource& source) {
  const size_t before = voices_.size();
  // Voices whose source no longer exists are swept out too. Nothing is published when nothing was
  // removed.
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source || !v.source; });
  if (voices_.size() != before) publish();
}

bool Audio::playing(const AudioSource& source) const {
  const double t = now();
  // Ended voices stay in the list until the next prune(), so being listed is not enough.
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == &source && !ended(v, t); });
}

std::vector<VoiceInfo> Audio::voices() const {
  const double t = now();
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_) {
    if (!ended(v, t)) out.push_back(info(v, t));
  }
  return out;
}

std::vector<PlayRecord> Audio::played(std::string_view clip) const {
  std::vector<PlayRecord> out;
  for (const PlayRecord& r : played_) {
    if (r.clip == clip) out.push_back(r);
  }
  return out;
}

void Audio::publish() {
  // Built before the lock is taken, so the audio thread waits only for a pointer swap. A mix() in
  // progress keeps the old list alive through its own pointer.
  auto list = std::make_shared<const std::vector<VoiceInfo>>(voices());
  std::lock_guard lock(published_mutex_);
  published_ = std::move(list);
}

std::vector<VoiceInfo> Audio::snapshot() const {
  std::lock_guard lock(published_mutex_);
  return *published_;
}

void Audio::prepare(int sample_rate) {
  const Content* content = runtime_.content();
  if (!content) return;
  const nlohmann::json& data = content->assets().data();
  auto sounds = data.find("sounds");
  if (sounds == data.end() || !sounds->is_object()) return;
  for (const auto& [name, entry] : sounds->items()) {
    // Must come first: samples() returns nullptr for a clip that is not in params_ yet.
    params(name);
    (void)samples(name, sample_rate);
  }
}

std::shared_ptr<const std::vector<float>> Audio::samples(const std::string& clip, int sample_rate) {
  std::shared_ptr<const nlohmann::json> p;
  {
    std::lock_guard lock(cache_mutex_);
    if (auto it = samples_.find({clip, sample_rate}); it != samples_.end()) return it->second;
    auto pit = params_.find(clip);
    if (pit == params_.end()) return nullptr;
    p = pit->second;
  }
  // Synthesised outside the lock: a long piece of music must not hold up the main thread.
  auto made = std::make_shared<const std::vector<float>>(synthesize(*p, sample_rate));
  std::lock_guard lock(cache_mutex_);
  // If two threads made the same clip at once, emplace keeps the first result and both return that
  // one.
  return samples_.emplace(std::make_pair(clip, sample_rate), std::move(made)).first->second;
}

void Audio::mix(float* out_stereo, int frames, int sample_rate) {
  if (!out_stereo || frames <= 0) return;
  const size_t n = static_cast<size_t>(frames);
  // Cleared before the remaining checks, so an early return still hands back silence.
  std::fill(out_stereo, out_stereo + 2 * n, 0.0f);
  if (sample_rate <= 0) return;
  std::shared_ptr<const std::vector<VoiceInfo>> list;
  {
    std::lock_guard lock(published_mutex_);
    list = published_;
  }
  std::lock_guard lock(mix_mutex_);
  std::unordered_map<uint64_t, size_t> kept;
  for (const VoiceInfo& v : *list) {
    auto data = samples(v.clip, sample_rate);
    // Playback follows this sample count, not VoiceInfo::position, so uneven call times cause no
    // gaps or repeats. A voice not seen before starts at 0.
    size_t cursor = cursors_.contains(v.id) ? cursors_[v.id] : 0;
    if (data && !data->empty() && v.volume > 0.0f) {
      const std::vector<float>& s = *data;
      for (size_t f = 0; f < n; ++f) {
        // A looping clip of 3 samples with the cursor at 2 plays samples 2, 0, 1. The emptiness
        // check above makes index 0 valid after the wrap.
        if (cursor >= s.size()) {
          if (!v.loop) break;
          cursor = 0;
        }
        const float x = s[cursor++] * v.volume;
        out_stereo[2 * f] += x;
        out_stereo[2 * f + 1] += x;
      }
    } else if (data && !data->empty()) {
      // Silent (muted or at volume 0) but still running, so it is in step when it is heard.
      cursor += n;
      if (v.loop) cursor %= data->size();
    }
    kept[v.id] = cursor;
  }
  // Only voices in the current list are carried over, so cursors of ended voices do not pile up.
  cursors_ = std::move(kept);
  for (size_t i = 0; i < 2 * n; ++i) out_stereo[i] = std::clamp(out_stereo[i], -1.0f, 1.0f);
}

}  // namespace hollyfen
