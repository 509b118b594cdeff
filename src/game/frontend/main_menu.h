#pragma once
// The main menu: the coin balance, play (to the level selection), free coins for a rewarded
// video, the settings panel, rating and the maker's other games, and the exit confirmation that
// the back key (Escape) opens. The very first visit switches sound effects on. Needs an
// AudioSource and a WatchVideo on the same object.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Canvas;
class Text;

class MainMenu : public Behaviour {
 public:
  Ref<Canvas> MainCanvas;     // carries the CanvasGroup that blocks the menu under the exit panel
  Ref<Canvas> ExitCanvas;     // exit confirmation, inactive at start
  Ref<Canvas> SettingCanvas;  // music and sound settings, inactive at start
  Ref<SceneObject> NotAvailPopup;  // "no video available", inactive at start
  Ref<SceneObject> CoinsGiven;     // "coins granted", inactive at start
  AudioClip clicksound;
  Ref<Text> CoinsText;

  void on_enable() override;
  void start() override;
  void update() override;

  void PlayLevel();
  void FreeCoins();
  void VideoNotAvailable();
  void VideoNotAvailable_Ok();
  void CoinsGranted();
  void CoinsGranted_Ok();
  void SettingOpen();
  void SettingClose();
  void ShowExitCanvas();
  void NOExit();
  void YesExit();
  void RateUs();
  void MoreGames();
  void PrivacyPolicy();
  void Reset();
  void ButtonClick();

  // Someone else changed "TotalCoins" while the menu is shown (the daily reward): show it.
  void balance_changed();

  // The balance this menu last read or wrote.
  [[nodiscard]] int total_coins() const { return TotalCoins; }
  void dump_state(nlohmann::json& out) const override;

 private:
  void Settingbanner();
  void show_coins();
  Routine CoinsUpdated();

  int TotalCoins = 0;
};

}  // namespace hollyfen
