#include "app/info_line_watch.h"

#include "game/characters/switch_player.h"
#include "game/core/checkpoint.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/level_finisher.h"
#include "game/core/level_info_check.h"
#include "game/tasks/animation_on_object.h"
#include "game/tasks/animation_task.h"
#include "game/tasks/kitchen_task.h"
#include "game/tasks/perform_task.h"
#include "game/tasks/pick_dropitem.h"
#include "game/tasks/pick_me.h"
#include "game/tasks/safai_program.h"
#include "game/tasks/updated_pick.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/movement_controls.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

constexpr double kStaleLookEvery = 0.2;  // seconds
constexpr double kStaleSettle = 0.3;     // seconds

template <class T>
bool some_live_step_says(const Scene& scene, const std::string& text) {
  for (const T* step : scene.find_all<T>()) {
    if (step->statement == text) return true;
  }
  return false;
}

}  // namespace

bool InfoLineWatch::line_is_current(const Scene& scene, const GameManager& gm,
                                    const std::string& text) {
  const LevelEnbalesDisables* zone = gm.PlayerPosition.try_get();
  if (zone && zone->level_Statement == text) return true;
  return some_live_step_says<PerformTask>(scene, text) ||
         some_live_step_says<UpdatedPick>(scene, text) ||
         some_live_step_says<PickDropitem>(scene, text) ||
         some_live_step_says<AnimationTask>(scene, text) ||
         some_live_step_says<AnimationOnObject>(scene, text) ||
         some_live_step_says<SafaiProgram>(scene, text) ||
         some_live_step_says<Checkpoint>(scene, text) ||
         some_live_step_says<SwitchPlayer>(scene, text) ||
         some_live_step_says<PickMe>(scene, text) ||
         some_live_step_says<KitchenTask>(scene, text) ||
         some_live_step_says<LevelFinisher>(scene, text);
}

bool InfoLineWatch::on_the_way(const Scene& scene) {
  // Checkpoints lead to the next place: the line keeps what she is carrying or going for. With
  // nothing on the map she waits for the game (somebody walking over): nothing to send her to.
  bool any = false;
  for (const MinimapMarker* m : scene.find_all<MinimapMarker>()) {
    if (!m->listed()) continue;
    any = true;
    if (m->object().get_component<Checkpoint>()) return true;
  }
  return !any;
}

void InfoLineWatch::look(Runtime& runtime, const std::string& doing, double settle) {
  const GameManager* gm = runtime.scene().find<GameManager>();
  const Text* line = gm ? gm->LevelInfoText.try_get() : nullptr;
  // Only moments where the player is in control and the play interface is up count: talks,
  // panels, tasks and cut scenes hide the line on purpose.
  const bool in_control = gm && runtime.scene().find<LevelInfoCheck>() &&
                          runtime.time().time_scale() > 0.0f && movement_controls_shown(runtime) &&
                          !Ui::shown(gm->PopupCanvas->object());
  const bool told = line && !line->text.empty() && Ui::shown(line->object());
  const double now = runtime.time().unscaled_time();
  if (!in_control) {
    empty_since_ = -1.0;
    stale_since_ = -1.0;
    return;
  }
  if (told) {
    empty_since_ = -1.0;
    look_for_stale(runtime, *gm, line->text, now);
    return;
  }
  if (empty_since_ < 0.0) empty_since_ = now;
  if (now - empty_since_ < settle || reported_level_ == gm->Level) return;
  reported_level_ = gm->Level;
  faults_.insert("level " + std::to_string(gm->Level) + ": the information line is " +
                 (line && !line->text.empty() ? "hidden" : "empty") + " while the player plays (" +
                 doing + ")");
}

void InfoLineWatch::look_for_stale(Runtime& runtime, const GameManager& gm, const std::string& text,
                                   double now) {
  // The steps are looked up five times a second at most: a whole-scene search each frame would
  // cost the bot more than the rest of its looking. The next step writes its text on its first
  // frame, so a short wait is enough at a hand-over; the bot walks on fast, so it must be short.
  if (text != stale_text_) {
    stale_text_ = text;
    stale_since_ = -1.0;
    next_stale_look_ = now;
  }
  if (now < next_stale_look_) return;
  next_stale_look_ = now + kStaleLookEvery;
  if (line_is_current(runtime.scene(), gm, text) || on_the_way(runtime.scene())) {
    stale_since_ = -1.0;
    return;
  }
  if (stale_since_ < 0.0) stale_since_ = now;
  if (now - stale_since_ < kStaleSettle || stale_reported_level_ == gm.Level) return;
  stale_reported_level_ = gm.Level;
  // Where the map sends her now tells the level's author which step wants a text of its own.
  std::string targets;
  for (const MinimapMarker* m : runtime.scene().find_all<MinimapMarker>()) {
    if (!m->listed()) continue;
    targets += (targets.empty() ? "" : ", ") + m->object().name();
  }
  faults_.insert("level " + std::to_string(gm.Level) + ": the information line still says \"" +
                 text + "\" after its step has ended (the map points at " + targets + ")");
}

}  // namespace hollyfen
