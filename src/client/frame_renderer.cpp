#include "client/frame_renderer.h"

#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"

namespace hollyfen {

bool FrameRenderer::init(const FrameRendererOptions& options, std::string& error) {
  return scene_.init(options.scene, error) && ui_.init(options.font_file, error);
}

void FrameRenderer::draw(Runtime& runtime, int width, int height, const AdSources& ads,
                         const std::string& overlay) {
  if (width < 1 || height < 1) return;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const RenderSnapshot snap = runtime.service<RenderWorld>().snapshot(aspect);
  scene_.draw(snap, 0, 0, width, height);
  ui_.begin(width, height);
  ui_.draw_items(runtime, runtime.service<Ui>().draw_list());
  draw_ads(ui_, ads, width, height);
  if (!overlay.empty()) {
    const float size = static_cast<float>(height) / 45.0f;
    ui_.fill({4.0f, 4.0f, size * 9.0f, size * 1.5f}, {0.0f, 0.0f, 0.0f, 0.5f});
    ui_.text({8.0f, 4.0f, size * 9.0f, size * 1.5f}, overlay, size, {1.0f, 1.0f, 1.0f, 1.0f},
             TextAlignment::middle_left, false);
  }
  ui_.end();
  draw_calls_ = scene_.last_draw_calls() + ui_.last_draw_calls();
}

}  // namespace hollyfen
