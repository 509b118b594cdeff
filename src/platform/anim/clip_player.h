#pragma once
// ClipPlayer: plays named clips (entries of the manifest's "clips" section, e.g.
// { "walk": { "seconds": 1.0, "loop": true } }), one at a time or cross-fading from one to the
// next. Each clip has a weight 0..1 (how much of it shows) and its own time.
//
//   play(name)              the clip shows alone at once; a clip already playing is not rewound
//   cross_fade(name, secs)  the clip's weight rises to 1 and every other one falls to 0 over
//                           `secs` of game time (whatever the speed); a clip that falls to 0
//                           stops. Calling it again for the clip
//                           already fading in (every frame, as the walking code does) changes
//                           nothing, and calls for different clips within a frame simply leave
//                           the last one as the target.
//
// Clip time advances by delta_time() x speed x the clip's own speed (set_clip_speed, default
// 1; speeds below 0 count as 0). A clip without "loop" stops at its length. A disabled player
// keeps everything where it is. Unknown clip names log a line (once per name) and change
// nothing.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/asset.h"
#include "platform/scene/component.h"

namespace hollyfen {

class ClipPlayer : public Behaviour {
 public:
  AnimationClip clip;             // the default clip
  bool playAutomatically = true;  // play `clip` each time the player is enabled
  float speed = 1.0f;             // playback-speed multiplier of every clip

  void play(std::string name);
  void cross_fade(std::string name, float seconds = 0.3f);
  void stop();

  // Some clip is playing (fading ones count).
  [[nodiscard]] bool is_playing() const;
  [[nodiscard]] bool is_playing(std::string_view name) const;
  // The clip last played or faded to (it may have ended since); empty before any.
  [[nodiscard]] const std::string& current_clip() const { return current_; }
  // Seconds into the clip, in clip time; a clip that ended stays at its length.
  [[nodiscard]] float clip_time(std::string_view name) const;
  [[nodiscard]] float clip_time() const { return clip_time(current_); }
  [[nodiscard]] float weight(std::string_view name) const;

  void set_clip_speed(const std::string& name, float clip_speed);
  [[nodiscard]] float clip_speed(std::string_view name) const;

  void awake() override;
  void on_enable() override;
  void dump_state(nlohmann::json& out) const override;

  // One frame of `dt` seconds of game time; called by the Animation service.
  void tick(float dt);

 private:
  struct ClipState {
    float time = 0.0f;
    float weight = 0.0f;
    float target = 0.0f;
    float fade_rate = 0.0f;  // weight per second of game time
    float seconds = 1.0f;
    bool loop = false;
    bool playing = false;
  };
  // The clip's state, started from its beginning unless it is playing; nullptr when unknown.
  ClipState* begin(const std::string& name);

  std::map<std::string, ClipState, std::less<>> clips_;
  std::map<std::string, float, std::less<>> clip_speeds_;
  std::string current_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace hollyfen
