/*
 * Paints the level buttons from the stored progress and turns a choice into a stored level plus a
 * scene change. Both ways of starting a level go through store_level, which alone decides whether
 * a level is open, so a locked choice leaves the stored level and the scene as they were. Balance
 * and buttons are painted once, in start(), so a later change in the store shows only after the
 * scene is loaded again.
 */
#include "game/frontend/cl_manager.h"

#include <nlohmann/json.hpp>

#include "game/ads/ads_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CLManager, Levels, levelIcons, lockImage, levelCanvas, tempValue, CoinsText,
                   clicksound);
HOLLYFEN_OPERATIONS(CLManager, LevelSelect, GoStartLevel, BackToMainMenu, reset, ButtonClick);
HOLLYFEN_REQUIRED(CLManager, CoinsText);
HOLLYFEN_LINT(CLManager, [](const CLManager& m, LintReport& r) {
  // Every button that can be done or current needs an icon; painting stops at the first gap.
  if (m.levelIcons.size() < m.Levels.size()) {
    r.problem("levelIcons", "levelIcons has " + std::to_string(m.levelIcons.size()) +
                                " entries for " + std::to_string(m.Levels.size()) +
                                " level buttons; it needs one per button");
  }
  if (!m.lockImage) r.problem("lockImage", "lockImage must name the picture of a locked level");
  for (size_t i = 0; i < m.Levels.size(); ++i) {
    const Image* level = m.Levels.items()[i].try_get();
    if (!level) {
      r.problem("Levels/" + std::to_string(i), "level button image missing");
    } else if (!level->get_component<AnimationController>()) {
      r.problem("Levels/" + std::to_string(i),
                "level button needs an AnimationController (the current level moves)");
    }
  }
  if (!m.get_component<AudioSource>()) r.problem("", "the level selection needs an AudioSource");
});

void CLManager::start() {
  CoinsText->text = std::to_string(prefs().get_int(keys::TotalCoins));
  // levelID is a snapshot for level_id() and dump_state(); store_level reads the stored value
  // afresh instead of relying on it.
  levelID = prefs().get_int(keys::SavedLevel);
  time().set_scale(1.0f);
  const int saved = prefs().get_int(keys::SavedLevel);
  // With saved = 2 and five buttons, 0 and 1 show their icons, 2 shows its icon and animates, and
  // 3 and 4 show the lock. If saved is 5 or more, all five show icons and none is set animating.
  for (int i = 0; i < Levels.length(); ++i) {
    if (i < saved) {
      Levels[i]->sprite = levelIcons[i];
    } else if (i == saved) {
      Levels[i]->sprite = levelIcons[i];
      Ref<AnimationController>(Levels[i]->get_component<AnimationController>())->set_enabled(true);
    } else {
      Levels[i]->sprite = lockImage;
    }
  }
}

void CLManager::update() {
  if (input().get_key(Key::escape)) {
    ButtonClick();
    scenes().load(scene_names::MainMenu);
  }
}

void CLManager::ButtonClick() {
  if (prefs().get_int(keys::SoundOnPref) == 1) {
    required_component<AudioSource>(*this).play_one_shot(clicksound, 0.8f);
  }
}

// The highest open level itself passes: with 3 stored, 3 is accepted and 4 is refused. The write
// comes after the check, so a refusal keeps the earlier choice.
bool CLManager::store_level(int selectedLevel) {
  if (selectedLevel > prefs().get_int(keys::SavedLevel)) {
    log().info("Level is Locked");
    return false;
  }
  prefs().set_int(levelKey, selectedLevel);
  return true;
}

void CLManager::LevelSelect(int selectedLevel) {
  ButtonClick();
  if (!store_level(selectedLevel)) return;
  scenes().load(scene_names::Loading);
}

// The argument is ignored and tempValue decides. The interstitial is requested only once the level
// is accepted, so a locked level shows no ad.
void CLManager::GoStartLevel(int /*selectedLevel*/) {
  ButtonClick();
  if (!store_level(tempValue)) return;
  AdsManager::required(runtime()).ShowInterstitial();
  scenes().load(scene_names::Loading);
}

void CLManager::BackToMainMenu() {
  ButtonClick();
  scenes().load(scene_names::MainMenu);
}

// This erases the whole store, including coins, progress and the sound setting. Loading this same
// scene again makes start() repaint from the emptied store.
void CLManager::reset() {
  prefs().delete_all();
  scenes().load(scene_names::LevelSelector);
}

void CLManager::dump_state(nlohmann::json& out) const { out["levelID"] = levelID; }

}  // namespace hollyfen
