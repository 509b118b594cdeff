/*
 * Fills the bar by 0.12 per second of game time and loads the main menu once it is full. The
 * filling update only adds; the next one finds the bar full and changes the scene.
 */
#include "game/frontend/loading_canvas.h"

#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/image.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(LoadingCanvas, FillImage);
HOLLYFEN_REQUIRED(LoadingCanvas, FillImage);

void LoadingCanvas::start() {
  FillImage->fillAmount = 0.0f;
  // A game left paused would otherwise never fill the bar.
  time().set_scale(1.0f);
}

void LoadingCanvas::update() {
  if (FillImage->fillAmount < 1.0f) {
    FillImage->fillAmount += time().delta_time() * 0.12f;
  } else {
    scenes().load(scene_names::MainMenu);
  }
}

}  // namespace hollyfen
