#pragma once
// One frame of the game as a PNG: the runtime runs headless frames of its fixed frame time until
// `after` seconds have passed, and the frame reached is drawn off-screen at the chosen size.

#include <functional>
#include <string>

namespace hollyfen {

class Runtime;
class AdSdk;
class VideoAdNetwork;

struct ScreenshotOptions {
  std::string out;     // the PNG file
  double after = 0.0;  // seconds of frame time (game time while the time scale is 1)
  int width = 1280;
  int height = 720;
  AdSdk* ads = nullptr;  // optional: its banners and full-screen ad are drawn
  VideoAdNetwork* videos = nullptr;
  // Called at the start of every frame with the frame's time, before the game sees it (scripted
  // input goes in here).
  std::function<void(double seconds)> before_frame;
};

// 0 on success; otherwise 1 with `error` saying why (no display, no OpenGL 3.3, unwritable file).
int take_screenshot(Runtime& runtime, const ScreenshotOptions& options, std::string& error);

}  // namespace hollyfen
