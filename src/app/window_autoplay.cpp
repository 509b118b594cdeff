#include <iostream>
#include <sstream>

#include "app/autoplay_bot.h"
#include "app/window_commands.h"
#include "client/client.h"
#include "client/gl_window.h"
#include "platform/ads/ads.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

int run_bot_in_window(Runtime& runtime, AutoplayBot& bot, std::function<bool()> before_frame,
                      double fixed_step) {
  if (!display_available()) {
    std::cerr << "autoplay: --window needs a display (run it under xvfb-run)\n";
    return 1;
  }
  bot.set_presser([](glm::vec2 point) {
    push_synthetic_click(point);
    return true;  // the click lands in the next frame, through the window's events
  });
  ClientOptions co;
  // A small window: the picture is drawn by the CPU under Xvfb, and its size changes nothing
  // of the play (the interface and the ads scale with it).
  co.window.width = 640;
  co.window.height = 360;
  co.sound = false;
  co.fixed_step = fixed_step;
  co.before_frame = std::move(before_frame);
  Ads& ads = runtime.service<Ads>();
  co.ads = &ads.sdk();
  co.videos = &ads.video();
  std::ostringstream attract;  // never used: without a window the run stops above
  co.out = &attract;
  Client client;
  const int status = client.run(runtime, co);
  bot.set_presser(nullptr);
  if (status == 0 && !client.stats().windowed) {
    std::cerr << "autoplay: no window could be opened\n";
    return 1;
  }
  return status;
}

}  // namespace hollyfen
