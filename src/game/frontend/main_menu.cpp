#include "game/frontend/main_menu.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/ads/ads_manager.h"
#include "game/ads/watch_video.h"
#include "game/core/coins.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MainMenu, MainCanvas, ExitCanvas, SettingCanvas, NotAvailPopup, CoinsGiven,
                   clicksound, CoinsText);
HOLLYFEN_OPERATIONS(MainMenu, PlayLevel, FreeCoins, VideoNotAvailable, VideoNotAvailable_Ok,
                    CoinsGranted, CoinsGranted_Ok, SettingOpen, SettingClose, ShowExitCanvas,
                    NOExit, YesExit, RateUs, MoreGames, PrivacyPolicy, Reset, ButtonClick);
HOLLYFEN_REQUIRED(MainMenu, MainCanvas, ExitCanvas, SettingCanvas, NotAvailPopup, CoinsGiven,
                  CoinsText);
HOLLYFEN_LINT(MainMenu, [](const MainMenu& m, LintReport& r) {
  if (!m.get_component<AudioSource>())
    r.problem("", "the main menu needs an AudioSource on its object");
  if (!m.get_component<WatchVideo>())
    r.problem("", "the main menu needs a WatchVideo on its object");
  if (m.MainCanvas && !m.MainCanvas.try_get()->get_component<CanvasGroup>()) {
    r.problem("MainCanvas", "MainCanvas needs a CanvasGroup (the exit confirmation blocks it)");
  }
});

void MainMenu::on_enable() {
  TotalCoins = prefs().get_int(keys::TotalCoins);
  show_coins();
}

void MainMenu::start() {
  time().set_scale(1.0f);
  if (prefs().get_int(keys::FirstAtMenu) == 0) {
    prefs().set_int(keys::SoundOnPref, 1);
    prefs().set_int(keys::FirstAtMenu, 1);
  }
  AdsManager::required(runtime()).ShowSmallBanner();
}

void MainMenu::update() {
  // The device's back key opens the confirmation, and pressed again it answers "stay", as the
  // back key does in every dialog of a phone. Only a fresh press counts: a key held from the
  // opening press must not close it again.
  if (!input().get_key_down(Key::escape)) return;
  if (ExitCanvas->object().active_self()) {
    NOExit();
  } else {
    ShowExitCanvas();
  }
}

void MainMenu::balance_changed() {
  TotalCoins = prefs().get_int(keys::TotalCoins);
  show_coins();
}

void MainMenu::show_coins() { CoinsText->text = std::to_string(TotalCoins); }

void MainMenu::PlayLevel() {
  scenes().load(scene_names::LevelSelector);
  ButtonClick();
}

void MainMenu::FreeCoins() {
  required_component<WatchVideo>(*this).watchvideo();
  ButtonClick();
}

void MainMenu::VideoNotAvailable() {
  NotAvailPopup->set_active(true);
  ButtonClick();
}

void MainMenu::VideoNotAvailable_Ok() {
  NotAvailPopup->set_active(false);
  ButtonClick();
}

void MainMenu::CoinsGranted() {
  ButtonClick();
  CoinsGiven->set_active(true);
  start_routine(CoinsUpdated());
}

void MainMenu::CoinsGranted_Ok() {
  ButtonClick();
  CoinsGiven->set_active(false);
}

void MainMenu::SettingOpen() {
  ButtonClick();
  AdsManager::required(runtime()).ShowInterstitial();
  SettingCanvas->object().set_active(true);
  invoke("Settingbanner", 0.6f, [this] { Settingbanner(); });
}

void MainMenu::SettingClose() {
  ButtonClick();
  AdsManager::required(runtime()).HideSettingBanner();
  SettingCanvas->object().set_active(false);
}

void MainMenu::ShowExitCanvas() {
  ButtonClick();
  invoke("Settingbanner", 0.5f, [this] { Settingbanner(); });
  ExitCanvas->object().set_active(true);
  Ref<CanvasGroup>(MainCanvas->get_component<CanvasGroup>())->interactable = false;
  AdsManager::required(runtime()).ShowSettingBanner();
}

void MainMenu::NOExit() {
  ButtonClick();
  AdsManager::required(runtime()).HideSettingBanner();
  ExitCanvas->object().set_active(false);
  Ref<CanvasGroup>(MainCanvas->get_component<CanvasGroup>())->interactable = true;
}

void MainMenu::YesExit() {
  ButtonClick();
  // The run loop ends after this frame; the preference store commits on the way out.
  device().request_quit();
}

void MainMenu::RateUs() {
  ButtonClick();
  AdsManager::required(runtime()).RateUs();
}

void MainMenu::MoreGames() {
  ButtonClick();
  AdsManager::required(runtime()).MoreGames();
}

void MainMenu::PrivacyPolicy() { ButtonClick(); }

void MainMenu::Reset() { prefs().delete_all(); }

void MainMenu::ButtonClick() {
  if (prefs().get_int(keys::SoundOnPref) == 1) {
    required_component<AudioSource>(*this).play_one_shot(clicksound, 0.8f);
  }
}

void MainMenu::Settingbanner() { AdsManager::required(runtime()).ShowSettingBanner(); }

Routine MainMenu::CoinsUpdated() {
  // Count on from what is stored now: the daily reward on this screen may have paid since the
  // menu read the balance, and counting from that older number would take those coins away.
  // Each coin is stored as it is counted, so leaving the menu midway keeps what was counted.
  for (int i = 0; i < 50; ++i) {
    TotalCoins = add_coins(prefs(), 1);
    show_coins();
    co_await wait(0.02f);
  }
}

void MainMenu::dump_state(nlohmann::json& out) const { out["TotalCoins"] = TotalCoins; }

}  // namespace hollyfen
