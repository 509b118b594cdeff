#pragma once
// The desktop client: opens the window, feeds keyboard, mouse, gamepads and touch into the
// input rig and the interface, plays the runtime's sound, and draws every frame at the
// runtime's render step. It knows the platform's modules, never the game's components.
//
// Without a display (no DISPLAY / WAYLAND_DISPLAY) it says so in one line and runs the terminal
// attract mode instead (the caller gives it a preference store of its own). A display that is
// named but gives no window (no server, no OpenGL 3.3) is a one-line error and status 1.

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>

#include <glm/glm.hpp>

#include "client/gl_window.h"

namespace hollyfen {

class Runtime;
class AdSdk;
class VideoAdNetwork;

struct ClientOptions {
  WindowOptions window;
  bool show_fps = false;
  bool sound = true;
  double max_seconds = 0.0;  // 0: until the window closes or the game quits
  AdSdk* ads = nullptr;      // optional: banners and full-screen ads are drawn
  VideoAdNetwork* videos = nullptr;
  std::ostream* out = nullptr;              // the no-display line and attract mode; stdout if null
  const std::atomic<bool>* stop = nullptr;  // set (from a signal handler) to end the run
  std::function<void()> attract_player;     // plays in attract mode, before every frame
  // In the window, before every frame (the bot playing through the window); returning false
  // ends the run.
  std::function<bool()> before_frame;
  double fixed_step = 0.0;  // seconds per frame as fast as it goes; 0: the wall clock
};

// A left click at `reference_point` (reference pixels of a 1920 x 1080 canvas) of the open
// window, as mouse events: it goes through the client's event handling, the ads and the hit
// test in the next frame, like a player's click.
void push_synthetic_click(glm::vec2 reference_point);

struct ClientStats {
  long frames = 0;
  double seconds = 0.0;   // wall-clock time of the frames
  std::string renderer;   // the OpenGL renderer's name
  bool windowed = false;  // false: it ran in attract mode
  [[nodiscard]] double fps() const {
    return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
  }
};

class Client {
 public:
  // Returns the process exit status: 0 when the player closed the game.
  int run(Runtime& runtime, const ClientOptions& options);
  [[nodiscard]] const ClientStats& stats() const { return stats_; }

 private:
  ClientStats stats_;
};

}  // namespace hollyfen
