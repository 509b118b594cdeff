/*
 * Drives a background scene load from one routine that looks at the operation once per frame. Each
 * look either stops on failure, finishes and removes the loading screen, or updates the bar
 * through show_load_state. The banner is shown before the load begins and hidden in on_destroy.
 */
#include "game/frontend/loading_script.h"

#include "game/ads/ads_manager.h"
#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(LoadingScript, loadingObj, loadingFiller, sceneToLoad);
HOLLYFEN_REQUIRED(LoadingScript, loadingObj, loadingFiller);
HOLLYFEN_LINT(LoadingScript, [](const LoadingScript& s, LintReport& r) {
  if (s.sceneToLoad.empty()) r.problem("sceneToLoad", "sceneToLoad must name the scene to load");
  if (s.loadingFiller && !s.loadingFiller.try_get()->get_component<Image>()) {
    r.problem("loadingFiller", "loadingFiller needs an Image (the bar)");
  }
});

void LoadingScript::start() { start_routine(Load()); }

Routine LoadingScript::Load() {
  time().set_scale(1.0f);
  AdsManager::required(runtime()).ShowLoadingBanner();
  operation_ = scenes().load_async(sceneToLoad);
  while (true) {
    // Failure is tested before progress and ends the routine, so the loading screen and its banner
    // stay up and the bar keeps its last value.
    if (operation_->failed()) {
      // Nothing will replace this scene; saying the load completed would be a lie.
      log().errorf("loading of \"{}\" failed", sceneToLoad);
      co_return;
    }
    if (show_load_state(operation_->progress(), operation_->done())) co_return;
    co_await next_frame();
  }
}

// A progress of 0.5 fills half the bar, while 0.9 already fills it. A full bar therefore does not
// mean the load has ended; only done does, and then the bar is not touched again.
bool LoadingScript::show_load_state(float progress, bool done) {
  if (done) {
    log().info("loading is complete");
    destroy(*loadingObj);
    return true;
  }
  Image& bar = *Ref<Image>(loadingFiller->get_component<Image>());
  bar.fillAmount = progress;
  if (bar.fillAmount >= 0.9f) bar.fillAmount = 1.0f;
  return false;
}

void LoadingScript::on_destroy() {
  // The loading scene is going: the new scene replaces it at the end of this frame.
  AdsManager::required(runtime()).HideLoadingBanner();
}

}  // namespace hollyfen
