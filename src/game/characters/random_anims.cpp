/*
 * Runs as a loop of delayed calls and routines: start plays a clip and schedules ImageFade,
 * ImageFade starts FadeIn, FadeIn changes the clip and starts FadeOut, and FadeOut schedules
 * ImageFade again. The index val carries the position in the cycle from one round to the next.
 */
#include "game/characters/random_anims.h"

#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(RandomAnims, f_Image, anims, val);
HOLLYFEN_OPERATIONS(RandomAnims, ImageFade);
HOLLYFEN_REQUIRED(RandomAnims, f_Image);

namespace {

// The cycle steps through indices 0..5 of `anims`.
constexpr int kClipsUsed = 6;
constexpr int kLastClip = kClipsUsed - 1;
// The first clip is one of the first three.
constexpr int kFirstClips = 3;
constexpr float kClipSeconds = 4.0f;
// 41 steps of 0.025 take the cover from clear to opaque (the last step is clamped).
constexpr int kFadeSteps = 41;
constexpr float kFadeStep = 0.025f;
constexpr float kFadeWait = 0.005f;

struct RandomAnimsRun {
  std::mt19937 engine{std::random_device{}()};
};

}  // namespace

HOLLYFEN_LINT(RandomAnims, [](const RandomAnims& r, LintReport& report) {
  // play_current indexes the list with no check of its own, so a short list is reported here.
  if (r.anims.length() < kClipsUsed) {
    report.problem("anims", "needs at least " + std::to_string(kClipsUsed) +
                                " clips (the cycle plays 0 to 5), has " +
                                std::to_string(r.anims.length()));
  }
  if (!r.object().get_component<AnimationController>()) {
    report.problem("", "RandomAnims plays its clips on an AnimationController on the same object");
  }
  if (const Image* cover = r.f_Image.try_get();
      cover && !cover->object().get_component<CanvasGroup>()) {
    report.problem("f_Image", "the cover needs a CanvasGroup for its opacity");
  }
});

std::mt19937& RandomAnims::random_source(Runtime& runtime) {
  return runtime.run_state().get<RandomAnimsRun>().engine;
}

void RandomAnims::start() {
  // Both bounds are inclusive, so this draws 0, 1 or 2.
  std::uniform_int_distribution<int> first(0, kFirstClips - 1);
  val = first(random_source(runtime()));
  play_current();
  invoke("ImageFade", kClipSeconds, [this] { ImageFade(); });
}

void RandomAnims::ImageFade() { start_routine(FadeIn()); }

Routine RandomAnims::FadeIn() {
  f_Image->object().set_active(true);
  Ref<CanvasGroup> cover = &required_component<CanvasGroup>(f_Image);
  cover->alpha = 0.0f;
  for (int i = 0; i < kFadeSteps; ++i) {
    cover->alpha += kFadeStep;
    co_await wait(kFadeWait);
  }
  // Moves on only once the cover has finished fading in, so the jump between clips is hidden. 4
  // gives 5 and 5 gives 0; entries after index 5 are not reached.
  val = val >= kLastClip ? 0 : val + 1;
  play_current();
  start_routine(FadeOut());
}

Routine RandomAnims::FadeOut() {
  f_Image->object().set_active(true);
  Ref<CanvasGroup> cover = &required_component<CanvasGroup>(f_Image);
  // Starts from exactly 1 rather than from whatever the additions in FadeIn came to.
  cover->alpha = 1.0f;
  for (int i = 0; i < kFadeSteps; ++i) {
    cover->alpha -= kFadeStep;
    co_await wait(kFadeWait);
  }
  f_Image->object().set_active(false);
  // The 4 s count from the end of the fade-out. A clip after the first therefore plays longer than
  // that: the waits of both fades add 41 times 0.005 s each, about 0.4 s together.
  invoke("ImageFade", kClipSeconds, [this] { ImageFade(); });
}

void RandomAnims::play_current() {
  required_component<AnimationController>(object()).play(anims[val].name);
}

}  // namespace hollyfen
