/*
 * Opens an SDL window with an OpenGL 3.3 core context and closes both again. open() goes through
 * display check, SDL video, window, context and version check in that order, and each failure
 * returns null with a message. Once the GlWindow object exists, its destructor undoes whatever was
 * reached. The context is current when open() returns, which GL calls elsewhere rely on.
 */
#include "client/gl_window.h"

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

namespace hollyfen {

bool display_available() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as missing.
  return (x && *x) || (w && *w);
}

std::unique_ptr<GlWindow> GlWindow::open(const WindowOptions& options, std::string& error) {
  if (!display_available()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Only X is named: do not let SDL try the others (an environment's SDL_VIDEODRIVER wins).
  if (!(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // If DISPLAY is empty here, the check at the top has proved that `wayland` is not, so the
    // message never gets a null pointer.
    const char* x = std::getenv("DISPLAY");
    error =
        std::string("cannot open the display ") + ((x && *x) ? x : wayland) + ": " + SDL_GetError();
    return nullptr;
  }
  // When the named display has no server SDL may fall back to a driver that shows nothing
  // (offscreen, a console framebuffer): the game would run where nobody can see it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11" && driver != "wayland") {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    error = std::string("cannot open the display ") +
            ((x && *x) ? std::string("DISPLAY=") + x
                       : std::string("WAYLAND_DISPLAY=") + (wl ? wl : "")) +
            " (no X or Wayland server answers there)";
    // No GlWindow exists yet whose destructor would do this, so the successful init is balanced by
    // hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Made only after SDL's video is up, because the destructor always quits it. From here on a
  // plain return cleans up.
  auto w = std::make_unique<GlWindow>(Key{});
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = options.fullscreen;
  // This also makes the context current, which the version query and the swap interval below need.
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // epoxy gives major times ten plus minor: 3.3 is 33 and 4.6 is 46.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
    return nullptr;
  }
  // Adaptive vsync first (no stutter when a frame is late), then plain vsync.
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made for, and SDL's video last.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::drawable_width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::drawable_height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int GlWindow::window_width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int GlWindow::window_height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void GlWindow::set_fullscreen(bool on) {
  // The flag follows only a successful switch, so toggle_fullscreen() starts from the real state
  // after a failure.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  }
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

std::string GlWindow::renderer_name() const {
  // glGetString gives null on an error, which a std::string cannot be built from.
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "unknown";
}

}  // namespace hollyfen
