#pragma once
// A character that cycles through its animations: after 4 s of a clip a cover image fades in,
// the next clip starts behind it, and the cover fades out again. The first clip is one of the
// first three, picked at random; then they follow in list order, round and round.

#include <random>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Image;

class RandomAnims : public Behaviour {
 public:
  Ref<Image> f_Image;         // the cover; its object carries a CanvasGroup for the opacity
  List<AnimationClip> anims;  // their names are the states played; six are used
  int val = 0;                // index of the clip playing now

  void start() override;

  // Starts the fade-in that hides the next clip change.
  void ImageFade();

  // Where the first clip's pick comes from: one generator per program run, seeded from the
  // system's entropy. Tests reseed it to choose the first clip.
  [[nodiscard]] static std::mt19937& random_source(Runtime& runtime);

 private:
  Routine FadeIn();
  Routine FadeOut();
  void play_current();
};

}  // namespace hollyfen
