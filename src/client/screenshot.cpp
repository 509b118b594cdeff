/*
 * Steps the runtime without drawing until the requested time, then renders the final frame into an
 * off-screen target and saves it. A hidden window supplies the OpenGL context, so it is opened
 * before the target and renderer. Drawing happens inside runtime.step through the render hook,
 * which acts only once `last` is set.
 */
#include "client/screenshot.h"

#include <algorithm>

#include "client/frame_capture.h"
#include "client/frame_renderer.h"
#include "client/gl_window.h"
#include "platform/device/device.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

int take_screenshot(Runtime& runtime, const ScreenshotOptions& options, std::string& error) {
  if (options.out.empty()) {
    error = "no output file";
    return 1;
  }
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.hidden = true;
  w.resizable = false;
  w.vsync = false;
  auto window = GlWindow::open(w, error);
  if (!window) return 1;
  OffscreenTarget target;
  if (!target.create(options.width, options.height, error)) return 1;
  FrameRenderer renderer;
  if (!renderer.init({}, error)) return 1;
  runtime.device().set_screen_size(options.width, options.height);

  // The frame whose clock first reaches `after` is the one drawn; there is always one frame.
  const double start = runtime.time().unscaled_time();
  // The small allowance absorbs rounding in the summed frame times, which could otherwise cost one
  // extra frame. A negative `after` counts as 0, so the first frame is drawn.
  const double end = start + std::max(options.after, 0.0) - 1e-9;
  bool last = false;
  bool drawn = false;
  runtime.set_render_hook([&] {
    if (!last) return;
    target.bind();
    renderer.draw(runtime, options.width, options.height, AdSources{options.ads, options.videos});
    drawn = true;
  });
  while (!last) {
    const double frame_end = runtime.time().unscaled_time() + runtime.options().frame_seconds;
    last = frame_end >= end;
    if (options.before_frame) options.before_frame(frame_end - start);
    runtime.step();
  }
  // The hook refers to locals of this function, so it must be gone before they are.
  runtime.set_render_hook(nullptr);
  if (!drawn) {
    error = "no frame was drawn";
    return 1;
  }
  target.bind();
  const Image8 image = target.read();
  OffscreenTarget::bind_default();
  return write_png(options.out, image, error) ? 0 : 1;
}

}  // namespace hollyfen
