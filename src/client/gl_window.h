#pragma once
// The desktop window and its OpenGL context: SDL2, OpenGL 3.3 core (only what OpenGL ES 3.0
// also has is used, so the renderer ports unchanged), libepoxy as the loader, vsync.

#include <memory>
#include <string>

struct SDL_Window;

namespace hollyfen {

struct WindowOptions {
  std::string title = "Hollyfen";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool resizable = true;
  bool hidden = false;  // for screenshots and benchmarks
  bool vsync = true;
};

class GlWindow {
 public:
  // Initialises SDL's video and opens the window; nullptr with `error` set when there is no
  // display or no usable OpenGL 3.3 context.
  [[nodiscard]] static std::unique_ptr<GlWindow> open(const WindowOptions& options,
                                                      std::string& error);
  // Only open() makes windows; the key keeps make_unique usable.
  class Key {
    friend class GlWindow;
    Key() = default;
  };
  explicit GlWindow(Key /*key*/) {}
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Size of the drawable in pixels (differs from the window size on high-density screens).
  [[nodiscard]] int drawable_width() const;
  [[nodiscard]] int drawable_height() const;
  [[nodiscard]] int window_width() const;
  [[nodiscard]] int window_height() const;
  [[nodiscard]] bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);
  void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
  void swap();
  [[nodiscard]] SDL_Window* sdl() const { return window_; }
  // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like, for logs and the benchmark.
  [[nodiscard]] std::string renderer_name() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

// Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY set).
[[nodiscard]] bool display_available();

}  // namespace hollyfen
