/*
 * Keeps a time and a weight for each clip that has been started and advances them once per tick.
 * play() and cross_fade() both go through begin(), which looks the clip up and starts it if
 * needed, and then set the weights or the targets and fade rate that tick() works towards. A clip
 * that fades out or reaches its end stays in the map as not playing, so its time can still be
 * read.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/animation.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ClipPlayer, clip, playAutomatically, speed);
HOLLYFEN_OPERATIONS(ClipPlayer, play, stop);

namespace {

float usable_clip_speed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }

}  // namespace

void ClipPlayer::awake() { runtime().service<Animation>().add(*this); }

void ClipPlayer::on_enable() {
  if (playAutomatically && clip) play(clip.name);
}

ClipPlayer::ClipState* ClipPlayer::begin(const std::string& name) {
  const std::optional<ClipDef> def = runtime().service<Animation>().clip(name);
  if (!def) {
    if (reported_.insert(name).second) {
      log().warnf("ClipPlayer on {}: no clip \"{}\" in the manifest; nothing played",
                  object().path(), name);
    }
    return nullptr;
  }
  // Map nodes do not move, so the returned pointer stays valid while the callers loop over clips_.
  ClipState& c = clips_[name];
  c.seconds = def->seconds;
  c.loop = def->loop;
  // A clip that is still fading out keeps its time and weight, so fading back to it continues from
  // there; one that has ended starts over.
  if (!c.playing) {
    c.time = 0.0f;
    c.weight = 0.0f;
    c.playing = true;
  }
  return &c;
}

void ClipPlayer::play(std::string name) {
  ClipState* c = begin(name);
  if (!c) return;
  for (auto& [other, state] : clips_) {
    if (&state == c) continue;
    state.playing = false;
    state.weight = state.target = 0.0f;
  }
  c->weight = c->target = 1.0f;
  c->fade_rate = 0.0f;
  current_ = std::move(name);
}

void ClipPlayer::cross_fade(std::string name, float seconds) {
  // Written as a negation so that NaN also takes this branch; it keeps the division below away
  // from 0 as well.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    play(std::move(name));
    return;
  }
  ClipState* c = begin(name);
  if (!c) return;
  // The rate is for the full range 0 to 1: with 0.3 s, a clip already at weight 0.5 reaches 1 in
  // 0.15 s.
  const float rate = 1.0f / seconds;
  for (auto& [other, state] : clips_) {
    state.target = &state == c ? 1.0f : 0.0f;
    if (state.playing) state.fade_rate = rate;
  }
  current_ = std::move(name);
}

// Times and current_ are kept, so clip_time() still answers for the stopped clip.
void ClipPlayer::stop() {
  for (auto& [name, state] : clips_) {
    state.playing = false;
    state.weight = state.target = 0.0f;
  }
}

bool ClipPlayer::is_playing() const {
  return std::any_of(clips_.begin(), clips_.end(), [](const auto& c) { return c.second.playing; });
}

bool ClipPlayer::is_playing(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.playing;
}

float ClipPlayer::clip_time(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.0f : it->second.time;
}

float ClipPlayer::weight(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() || !it->second.playing ? 0.0f : it->second.weight;
}

void ClipPlayer::set_clip_speed(const std::string& name, float clip_speed) {
  clip_speeds_[name] = clip_speed;
}

float ClipPlayer::clip_speed(std::string_view name) const {
  auto it = clip_speeds_.find(name);
  return it == clip_speeds_.end() ? 1.0f : it->second;
}

void ClipPlayer::tick(float dt) {
  const float step = dt * usable_clip_speed(speed);
  for (auto& [name, c] : clips_) {
    if (!c.playing) continue;
    c.time += step * usable_clip_speed(clip_speed(name));
    if (c.weight != c.target) {
      // Uses dt, not step, so a fade goes on even when the playback speed is 0.
      const float delta = c.fade_rate * dt;
      c.weight = c.target > c.weight ? std::min(c.target, c.weight + delta)
                                     : std::max(c.target, c.weight - delta);
    }
    // The target is checked too, because a clip just started by cross_fade() may still have weight
    // 0.
    if (c.weight <= 0.0f && c.target <= 0.0f) {  // faded out (or never faded in)
      c.playing = false;
      continue;
    }
    // A looping clip's time is not wrapped, so clip_time() can grow past its length.
    if (!c.loop && c.time >= c.seconds) {
      c.time = c.seconds;
      c.playing = false;
    }
  }
}

void ClipPlayer::dump_state(nlohmann::json& out) const {
  out["current"] = current_;
  nlohmann::json playing = nlohmann::json::object();
  for (const auto& [name, c] : clips_) {
    if (c.playing) playing[name] = {{"time", c.time}, {"weight", c.weight}};
  }
  out["playing"] = std::move(playing);
}

}  // namespace hollyfen
