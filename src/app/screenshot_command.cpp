// `hollyfen screenshot --out F.png`: one frame of the game as a picture (needs a display or
// Xvfb; Mesa's software renderer is enough).

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/app_paths.h"
#include "app/autoplay_bot.h"
#include "app/window_commands.h"
#include "client/screenshot.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/ads/ads.h"
#include "platform/data/content.h"
#include "platform/device/device.h"
#include "platform/input/input_script.h"
#include "platform/input/scripted_input.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"

namespace hollyfen {

int screenshot(const CommonOptions& common, const ShotOptions& opt) {
  // A picture must not touch the player's saves unless asked to.
  const RuntimeOptions ro = runtime_options(common, false);
  Runtime runtime(ro);
  if (store_held_by_another_game(runtime)) return 1;

  std::string scene = opt.scene;
  if (opt.level >= 0) {
    // The gameplay scene sets itself up for the level stored under "Level".
    runtime.prefs().set_int(keys::Level, opt.level);
    if (scene.empty()) scene = "Gameplay";
  }
  std::filesystem::path file;
  if (!scene.empty() && std::filesystem::is_regular_file(scene)) {
    file = scene;
  } else {
    const Content* content = runtime.content();
    const std::string name = !scene.empty() ? scene
                             : (content && !content->scene_names().empty())
                                 ? content->scene_names().front()
                                 : std::string();
    const auto found = content && !name.empty() ? content->scene_file(name) : std::nullopt;
    if (!found) {
      std::cerr << "screenshot: no scene \"" << name << "\" in the content's scene list\n";
      return 1;
    }
    file = *found;
  }
  std::vector<LoadError> errors;
  if (!runtime.scenes().load_file_now(file, errors)) {
    for (const auto& e : errors) std::cerr << e.str() << "\n";
    return 1;
  }
  std::unique_ptr<ScriptedInput> script;
  if (!opt.input.empty()) {
    auto parsed = InputScript::load(opt.input, errors);
    if (!parsed) {
      for (const auto& e : errors) std::cerr << e.str() << "\n";
      return 1;
    }
    Ui& ui = runtime.service<Ui>();
    script = std::make_unique<ScriptedInput>(runtime, std::move(*parsed),
                                             [&ui](SceneObject& o) { return ui.click(o); });
  }
  if (opt.play_for > 0.0 || opt.play) {
    // The bot plays the level headless at the picture's screen size (the interface lays out as
    // it will be drawn): with --play-for for that long whatever the outcome (a level in play),
    // with --play until it wins (the success panel); then `after` more seconds run.
    std::string why;
    auto config = BotConfig::load(ro.content_dir, why);
    if (!config) {
      std::cerr << "screenshot: " << why << "\n";
      return 1;
    }
    runtime.device().set_screen_size(opt.width, opt.height);
    AutoplayBot bot(runtime, *config);
    bot.set_level(opt.level);
    const double start = runtime.time().unscaled_time();
    if (opt.play_for > 0.0) {
      while (runtime.time().unscaled_time() - start < opt.play_for) {
        (void)bot.tick();
        runtime.step();
      }
    } else {
      AutoplayBot::Outcome outcome = AutoplayBot::Outcome::playing;
      while ((outcome = bot.tick()) == AutoplayBot::Outcome::playing &&
             runtime.time().unscaled_time() - start < opt.limit) {
        runtime.step();
      }
      if (outcome != AutoplayBot::Outcome::won) {
        std::cerr << "screenshot: the bot did not win level " << opt.level
                  << " (last saw: " << bot.last_seen() << ")\n";
        return 1;
      }
    }
  }
  if (opt.level >= 0 && !opt.play && !opt.after_given) {
    // A level's first view, once the cover that hides its set-up has faded.
    const GameManager* gm = runtime.scene().find<GameManager>();
    const Image* image = gm ? gm->StartView.try_get() : nullptr;
    const SceneObject* cover = image ? &image->object() : nullptr;
    runtime.step();
    for (int i = 0; i < 1200 && cover && cover->active_in_hierarchy(); ++i) runtime.step();
  }
  ScreenshotOptions so;
  so.out = opt.out;
  so.after = opt.after;
  Ads& ads = runtime.service<Ads>();
  so.ads = &ads.sdk();
  so.videos = &ads.video();
  so.width = opt.width;
  so.height = opt.height;
  std::string error;
  const int status = take_screenshot(runtime, so, error);
  if (status != 0) std::cerr << "screenshot: " << error << "\n";
  return status;
}

}  // namespace hollyfen
