/*
 * Runs the game in a window, or hands over to the attract mode when there is no display. Each pass
 * of the loop asks `before_frame` for leave to go on, turns the waiting events into actions for
 * the ads, the interface and the input, and then steps the runtime and swaps the picture. Drawing
 * is done by a render hook that uses the local variables of `run()`. Synthetic clicks enter
 * through the SDL event queue, so the loop handles them as it does real ones.
 */
#include "client/client.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include <SDL.h>
#include <fmt/format.h>

#include "client/ad_overlay.h"
#include "client/attract_mode.h"
#include "client/audio_output.h"
#include "client/frame_renderer.h"
#include "client/input_mapping.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/movement_controls.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// Game controllers by joystick instance id, closed when unplugged or at the end.
class Controllers {
 public:
  Controllers() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }
  // The pads must be closed before the subsystem that owns them is shut down.
  ~Controllers() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // Takes a device index, which SDL may reassign as pads come and go. The pad is therefore stored
  // under its instance id, which stays the same while it is connected.
  void open(int device_index, Log& log) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.contains(id)) {
      // SDL counts the opens of a pad, so this gives back only the second one; the entry in the
      // map stays usable.
      SDL_GameControllerClose(pad);  // already open (SDL reports pads present at start too)
      return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log.infof("game controller connected: {}", name ? name : "unnamed");
  }
  // Expects the instance id, not the index that `open()` takes. An id that was never stored, such
  // as that of a pad that failed to open, is ignored.
  void close(int instance_id, Log& log) {
    auto it = pads_.find(instance_id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    log.info("game controller disconnected");
  }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace

void push_synthetic_click(glm::vec2 reference_point) {
  // The window whose OpenGL context is current on the calling thread; with none, the click is
  // dropped.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) return;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const glm::vec2 p = Ui::to_window(reference_point, w, h);
  // Press and release are queued together. Their position is in window units, as with a real
  // mouse, and `run()` does the scaling to picture pixels.
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(p.y));
    SDL_PushEvent(&e);
  }
}

int Client::run(Runtime& runtime, const ClientOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  stats_ = {};
  std::string error;
  auto window = GlWindow::open(options.window, error);
  FrameRenderer renderer;
  // Dropping the window makes a renderer that fails to start look the same as a window that fails
  // to open, and `error` holds the reason in both cases.
  if (window && !renderer.init({}, error)) window.reset();
  if (!window && display_available()) {
    // A display is named but gives no window (no server there, no OpenGL 3.3): say so and
    // stop, rather than play on where nobody sees it.
    std::cerr << "hollyfen: " << error << "\n";
    return 1;
  }
  if (!window) {
    out << "hollyfen: " << error << "; running the attract mode in this terminal: the bot plays "
        << "with a save of its own (yours is left alone). Press Ctrl-C to stop.\n";
    out.flush();
    AttractOptions attract;
    attract.max_seconds = options.max_seconds;
    attract.stop = options.stop;
    attract.before_frame = options.attract_player;
    return AttractMode(out).run(runtime, attract);
  }
  // Set only past the attract mode's return, so a caller can tell a run in the window from one in
  // the terminal when both give status 0.
  stats_.windowed = true;
  stats_.renderer = window->renderer_name();
  runtime.log().infof("OpenGL renderer: {}", stats_.renderer);

  Controllers controllers;
  AudioOutput sound(runtime.service<Audio>());
  // A missing audio device is no reason to stop: it is logged and the game goes on.
  if (options.sound && !sound.open(error)) runtime.log().warn(error);
  Device& device = runtime.device();
  device.set_launcher_enabled(true);
  device.set_screen_size(window->drawable_width(), window->drawable_height());
  Input& input = runtime.service<Input>();
  Ui& ui = runtime.service<Ui>();
  AdSources ads{options.ads, options.videos};
  InputMapState map_state;

  std::string overlay;
  // The device's latest message for the player, shown for a few seconds.
  constexpr double kNoticeSeconds = 4.0;
  // Messages from before the loop count as seen and are not shown.
  int notices_seen = device.notice_count();
  double notice_until = 0.0;
  std::string notice;
  // The hook holds references to locals of this function, so it has to be removed before they go
  // out of scope.
  runtime.set_render_hook([&] {
    renderer.draw(runtime, window->drawable_width(), window->drawable_height(), ads, overlay,
                  stats_.seconds < notice_until ? notice : std::string());
  });

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 started = SDL_GetPerformanceCounter();
  Uint64 last = started;
  Uint64 fps_mark = started;
  long fps_frames = 0;
  bool running = true;
  while (running) {
    // Leaves at once, without stepping or drawing. The other ways to stop clear `running` and let
    // the current frame finish.
    if (options.before_frame && !options.before_frame()) break;
    const int ww = window->window_width();
    const int wh = window->window_height();
    const int dw = window->drawable_width();
    const int dh = window->drawable_height();
    // Mouse positions are in window units; the picture may have more pixels (high density).
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    apply_to_input(set_movement_shown(map_state, movement_controls_shown(runtime)), input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        device.set_screen_size(window->drawable_width(), window->drawable_height());
      }
      const std::vector<DeviceAction> actions = map_event(event, map_state, ww, wh);
      for (const DeviceAction& a : actions) {
        using K = DeviceAction::Kind;
        switch (a.kind) {
          case K::quit: running = false; break;
          case K::toggle_fullscreen: window->toggle_fullscreen(); break;
          case K::open_controller: controllers.open(a.device, runtime.log()); break;
          case K::close_controller: controllers.close(a.device, runtime.log()); break;
          // The ads are tested in picture pixels, hence the scaling, while the interface converts
          // the unscaled point from window units to its reference canvas.
          case K::pointer_down:
            // An open full-screen ad takes every click; the interface gets the rest.
            if (!ads.click(a.point.x * sx, a.point.y * sy, dw, dh)) {
              ui.pointer_down(Ui::to_reference(a.point, ww, wh), a.pointer);
            }
            break;
          case K::pointer_move:
            ui.pointer_move(Ui::to_reference(a.point, ww, wh), a.pointer);
            break;
          case K::pointer_up: ui.pointer_up(Ui::to_reference(a.point, ww, wh), a.pointer); break;
          default: break;
        }
      }
      // The whole list goes to the input as well, including the actions already handled in the
      // switch.
      apply_to_input(actions, input);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a breakpoint) must not fast-forward the game.
    const double dt =
        options.fixed_step > 0.0 ? options.fixed_step
        : stats_.frames == 0
            ? runtime.options().frame_seconds
            : std::clamp(static_cast<double>(now - last) / static_cast<double>(frequency), 0.0,
                         0.1);
    last = now;
    // Runs once per frame, after the events have updated `map_state` and before the step that uses
    // the input, with the same `dt` as that step.
    apply_to_input(look_actions(map_state, static_cast<float>(dt)), input);
    runtime.step(dt);
    window->swap();
    ++stats_.frames;
    ++fps_frames;
    const double since_mark = static_cast<double>(now - fps_mark) / static_cast<double>(frequency);
    // The text is renewed at most twice a second, which keeps the number readable: 30 frames in
    // 0.5 s show as 60 fps.
    if (since_mark >= 0.5) {
      overlay = options.show_fps
                    ? fmt::format("{:.0f} fps", static_cast<double>(fps_frames) / since_mark)
                    : std::string();
      // The one line the player must see when progress cannot be saved (it goes once saving
      // works again).
      if (const std::string& notice = runtime.prefs().notice(); !notice.empty()) {
        overlay = overlay.empty() ? notice : notice + "   " + overlay;
      }
      fps_mark = now;
      fps_frames = 0;
    }
    // Wall-clock time even with a fixed step, so `max_seconds` limits how long the run lasts and
    // not how much game time passes.
    stats_.seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(frequency);
    // The count is compared, not the text, so the same message sent twice starts its four seconds
    // again. One that arrives at 10 s is shown until 14 s, beginning with the next frame, since
    // this one is already drawn.
    if (device.notice_count() != notices_seen) {
      notices_seen = device.notice_count();
      notice = device.notice();
      notice_until = stats_.seconds + kNoticeSeconds;
    }
    if (device.quit_requested()) running = false;
    if (options.stop && options.stop->load()) running = false;
    if (options.max_seconds > 0.0 && stats_.seconds >= options.max_seconds) running = false;
  }
  runtime.set_render_hook(nullptr);
  // Does nothing if the sound never opened; the destructor's own call then finds no device left to
  // close.
  sound.close();
  return 0;
}

}  // namespace hollyfen
