#pragma once
// One whole picture of the runtime's state: the 3D view from the active camera, the minimap
// when one is shown (minimap_view.h), then every canvas of the interface, then the ad
// placeholders over everything.

#include <memory>
#include <string>

#include "client/ad_overlay.h"
#include "client/scene_renderer.h"
#include "client/ui_renderer.h"

namespace hollyfen {

class Runtime;

struct FrameRendererOptions {
  SceneRendererOptions scene;
  std::string font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class FrameRenderer {
 public:
  // Needs a current context.
  bool init(const FrameRendererOptions& options, std::string& error);
  // Into the bound framebuffer, which is `width` × `height` pixels. `overlay` is drawn last, in
  // the top-left corner (the frame counter).
  // `notice` (a message for the player) is drawn over everything at the bottom right.
  void draw(Runtime& runtime, int width, int height, const AdSources& ads,
            const std::string& overlay = {}, const std::string& notice = {});
  [[nodiscard]] int last_draw_calls() const { return draw_calls_; }
  [[nodiscard]] UiRenderer& ui() { return ui_; }

 private:
  SceneRenderer scene_;
  UiRenderer ui_;
  int draw_calls_ = 0;
};

}  // namespace hollyfen
