// `hollyfen play` (in the window module): the game in a window, or in the terminal when there
// is no display.

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "app/app_paths.h"
#include "app/attract_player.h"
#include "app/window_commands.h"
#include "client/client.h"
#include "client/gl_window.h"
#include "platform/ads/ads.h"
#include "platform/data/content.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"

namespace hollyfen {

namespace {

// Ctrl-C ends the run cleanly, so the preference store commits what the player did.
std::atomic<bool> interrupted{false};

void on_interrupt(int /*signal*/) { interrupted.store(true); }

// A scene file, or a scene of the content's list by name; the first scene of the list when
// nothing is given.
bool load_start_scene(Runtime& runtime, const std::string& scene) {
  std::vector<LoadError> errors;
  std::filesystem::path file;
  const Content* content = runtime.content();
  if (!scene.empty() && std::filesystem::is_regular_file(scene)) {
    file = scene;
  } else {
    const std::string name = !scene.empty() ? scene
                             : (content && !content->scene_names().empty())
                                 ? content->scene_names().front()
                                 : std::string();
    if (name.empty()) {
      std::cerr << "hollyfen: the content has no scenes to start with\n";
      return false;
    }
    const auto found = content ? content->scene_file(name) : std::nullopt;
    if (!found) {
      std::cerr << "hollyfen: no scene \"" << name << "\" in the content's scene list\n";
      return false;
    }
    file = *found;
  }
  if (!runtime.scenes().load_file_now(file, errors)) {
    for (const auto& e : errors) std::cerr << e.str() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int play_in_client(const CommonOptions& common, const PlayOptions& opt) {
  RuntimeOptions ro = runtime_options(common, true);
  // Without a display the bot plays in the terminal: into a store of its own, in memory, never
  // into the player's saved game.
  if (!display_available()) ro.prefs_file.clear();
  // In the window a background load takes the frames it takes; the loading bar shows it.
  ro.wait_for_background_loads = false;
  Runtime runtime(ro);
  if (store_held_by_another_game(runtime)) return 1;
  if (!load_start_scene(runtime, opt.scene)) return 1;

  ClientOptions co;
  co.window.width = opt.width;
  co.window.height = opt.height;
  co.window.fullscreen = opt.fullscreen && !opt.windowed;
  co.show_fps = opt.show_fps;
  co.sound = !opt.no_sound;
  co.max_seconds = opt.seconds;
  co.stop = &interrupted;
  Ads& ads = runtime.service<Ads>();
  co.ads = &ads.sdk();
  co.videos = &ads.video();
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Without a display the bot plays the authored levels in the terminal.
  AttractPlayer player(runtime, std::cout);
  co.attract_player = [&player] { player.before_frame(); };
  Client client;
  return client.run(runtime, co);
}

}  // namespace hollyfen
