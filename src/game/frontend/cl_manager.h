#pragma once
// The level-selection screen: paints each level button from the stored progress (done levels
// and the current one show their icon, locked ones the lock; only the current one animates),
// stores the chosen level under "Level" and opens the loading scene. "SavedLevel" is the highest
// open level; this screen reads it and never writes it. Needs an AudioSource on its object.

#include <string>

#include "game/core/keys.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Image;
class Text;

class CLManager : public Behaviour {
 public:
  List<Ref<Image>> Levels;       // the image of each level button, index = level number
  List<Sprite> levelIcons;       // the icon of each level, at least as long as Levels
  Sprite lockImage;              // shown on every locked level button
  Ref<SceneObject> levelCanvas;  // the grid's canvas (the scene's, not driven here)
  int tempValue = 0;             // the level GoStartLevel starts
  Ref<Text> CoinsText;
  AudioClip clicksound;

  void start() override;
  void update() override;

  void LevelSelect(int selectedLevel);
  void GoStartLevel(int selectedLevel);
  void BackToMainMenu();
  void reset();
  void ButtonClick();

  [[nodiscard]] int level_id() const { return levelID; }
  void dump_state(nlohmann::json& out) const override;

 private:
  // False (with "Level is Locked" in the log) when the level is above the highest open one.
  bool store_level(int selectedLevel);

  int levelID = 0;                     // "SavedLevel" as read at start
  std::string levelKey = keys::Level;  // where the chosen level is stored
};

}  // namespace hollyfen
