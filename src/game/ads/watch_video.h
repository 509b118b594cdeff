#pragma once
// The free-coins button's rewarded video, for either host: the main menu or the gameplay
// scene's GameManager, on the same object. It shows the rewarded interstitial the advertising
// manager holds and tells the host the outcome (coins granted, or no video available); the host
// pays the coins and shows the popups.

#include "platform/scene/component.h"

namespace hollyfen {

class WatchVideo : public Behaviour {
 public:
  bool MainMenuCheck = false;   // the host is the MainMenu on this object
  bool MainSceneCheck = false;  // the host is the GameManager on this object

  void watchvideo();
  void ShowRewardedInterstitialAd();
  void ifvideowatched();
  void ifvideonotwatched();
};

}  // namespace hollyfen
