#pragma once
// AudioSource: where a scene object's sounds come from. Sounds are entries of the manifest's
// "sounds" section, synthesised from their parameters (synth.h); the Audio service keeps what
// plays, records it and mixes it.
//
//   play()                   plays `clip` from its start (a clip already playing restarts);
//                            with `loop` it runs until stop()
//   play_one_shot(c, scale)  plays c once at volume x scale, on top of whatever plays
//   stop()                   ends every sound of this source, one-shots too
//   is_playing()             some sound of this source is playing
//
// A source plays only while it is enabled and its object active (otherwise: a warning, once,
// and nothing plays); disabling, deactivating or destroying it ends its sounds. playOnAwake
// plays `clip` each time the source becomes enabled and active. A muted source plays in silence
// (positions still advance).

#include <nlohmann/json_fwd.hpp>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/ui/fraction.h"

namespace hollyfen {

class AudioSource : public Behaviour {
 public:
  AudioClip clip;
  Fraction volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  void play();
  void stop();
  // volume_scale: 0 or more (values above 1 are allowed: louder than the source volume).
  void play_one_shot(const AudioClip& one_shot_clip, float volume_scale = 1.0f);
  [[nodiscard]] bool is_playing() const;

  void on_enable() override;
  void on_disable() override;
  void dump_state(nlohmann::json& out) const override;

 private:
  // False, with a warning once, when the source cannot play now.
  bool can_play();

  bool warned_inactive_ = false;
};

}  // namespace hollyfen
