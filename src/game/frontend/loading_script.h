#pragma once
// The loading scene: loads the gameplay scene in the background, fills a bar with the load's
// progress (full from 0.9 on) and keeps the loading banners on screen for exactly the life of
// the loading scene.

#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class LoadOperation;

class LoadingScript : public Behaviour {
 public:
  Ref<SceneObject> loadingObj;     // the loading screen's root; destroyed once the load is done
  Ref<SceneObject> loadingFiller;  // carries the bar's filled Image
  std::string sceneToLoad;         // the gameplay scene

  void start() override;
  void on_destroy() override;

  // One look at the load: done → "loading is complete", the screen goes, true; otherwise the
  // bar shows the progress (full from 0.9 on) and false.
  bool show_load_state(float progress, bool done);

 private:
  Routine Load();

  std::shared_ptr<LoadOperation> operation_;
};

}  // namespace hollyfen
