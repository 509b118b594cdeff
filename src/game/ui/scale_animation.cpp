/*
 * Plays an element's entrance with tweens each time the component is enabled. on_enable notes the
 * current scale, sends the element to initialScale with a zero-length tween, then queues the
 * delayed growth back to the noted scale. Hiding and sound hang on that growth's start and
 * completion callbacks.
 */
#include "game/ui/scale_animation.h"

#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ScaleAnimation, objectToAnimate, initialScale, duration, delay, tweenType,
                   keepDisabledBeforeDelay, animationCompleteSound);
HOLLYFEN_LINT(ScaleAnimation, [](const ScaleAnimation& s, LintReport& r) {
  if (!s.keepDisabledBeforeDelay) return;
  // Same fallback as on_enable: an empty reference means the component's own object.
  const SceneObject* element = s.objectToAnimate ? s.objectToAnimate.try_get() : &s.object();
  if (element && !element->get_component<Image>() && !element->get_component<Text>()) {
    r.problem("keepDisabledBeforeDelay",
              "keepDisabledBeforeDelay needs an Image or a Text on the animated element");
  }
});

// An Image wins when the element has both, so a Text beside it stays visible during the delay.
Behaviour& ScaleAnimation::graphic() const {
  if (auto* image = objectToAnimate->get_component<Image>()) return *image;
  if (auto* text = objectToAnimate->get_component<Text>()) return *text;
  throw MissingReference("Image or Text on " + objectToAnimate->path());
}

void ScaleAnimation::on_enable() {
  if (!objectToAnimate) objectToAnimate = object();
  Transform& element = objectToAnimate->transform();
  // Read before the tween to initialScale is made, because this is the scale the growth must end
  // on.
  const glm::vec3 size = element.local_scale();
  Tweens& tweens = runtime().service<Tweens>();
  tweens.scale(element, initialScale, 0.0f, {.owner = this});

  TweenOptions grow{.delay = delay, .ease = tweenType, .owner = this};
  if (keepDisabledBeforeDelay) {
    // The callback runs after on_enable has returned, so it captures this reference by value.
    Ref<Behaviour> hidden(&graphic());
    hidden->set_enabled(false);
    grow.on_start = [hidden] { hidden->set_enabled(true); };
  }
  if (animationCompleteSound) {
    // One source for the sound, added at the first enable: an element that is shown often
    // would otherwise gather a new audio source every time.
    if (!completeSource_) completeSource_ = &object().add_component<AudioSource>();
    Ref<AudioSource> source = completeSource_;
    AudioClip clip = animationCompleteSound;
    grow.on_complete = [source, clip] { source->play_one_shot(clip); };
  }
  tweens.scale(element, size, duration, std::move(grow));
}

}  // namespace hollyfen
