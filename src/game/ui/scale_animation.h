#pragma once
// Each time its element is enabled, the element grows from `initialScale` to the scale it has
// at that moment, optionally hidden until the growth begins and with a sound when it ends.

#include <glm/glm.hpp>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/easing.h"

namespace hollyfen {

class AudioSource;

class ScaleAnimation : public Behaviour {
 public:
  Ref<SceneObject> objectToAnimate;  // empty: this component's own object
  glm::vec3 initialScale{0.0f};
  float duration = 1.0f;  // seconds of game time
  float delay = 0.0f;     // seconds before the growth starts
  Ease tweenType = Ease::linear;
  bool keepDisabledBeforeDelay = false;  // hide the element's image or text until it grows
  AudioClip animationCompleteSound;      // optional: played once when the growth ends

  void on_enable() override;

 private:
  // The element's Image, else its Text; a missing one is a fault.
  [[nodiscard]] Behaviour& graphic() const;

  // The audio source this component added for its sound, made once and reused at every enable.
  Ref<AudioSource> completeSource_;
};

}  // namespace hollyfen
