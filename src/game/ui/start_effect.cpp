/*
 * Plays the pop as two chained scale tweens, the second started from the completion callback of
 * the first. Both are owned by this component and share the rest size, which is sampled while no
 * tween runs on the element.
 */
#include "game/ui/start_effect.h"

#include <glm/glm.hpp>

#include "game/core/keys.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(StartEffect, punch, seconds, sound);
HOLLYFEN_OPERATIONS(StartEffect, PlayTest);

void StartEffect::PlayTest() {
  ++plays_;
  Transform& t = transform();
  Tweens& tweens = runtime().service<Tweens>();
  // A pop started during another one settles on the size the element had before the first.
  if (!tweens.is_tweening(t)) rest_scale_ = t.local_scale();
  const glm::vec3 rest = rest_scale_;
  const float half = seconds * 0.5f;
  // With the defaults, it grows to 1.3 times the rest size in 0.175 s and settles back in another
  // 0.175 s.
  tweens.scale(t, rest * punch, half,
               {.ease = Ease::out_quad, .owner = this, .on_complete = [this, rest, half] {
                  runtime().service<Tweens>().scale(transform(), rest, half,
                                                    {.ease = Ease::out_bounce, .owner = this});
                }});
  if (sound && prefs().get_int(keys::SoundOnPref) == 1) {
    // Without an AudioSource on the object the pop plays silently.
    if (auto* source = get_component<AudioSource>()) source->play_one_shot(sound);
  }
}

}  // namespace hollyfen
