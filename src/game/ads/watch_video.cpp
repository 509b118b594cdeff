#include "game/ads/watch_video.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "game/frontend/main_menu.h"
#include "platform/ads/ads.h"
#include "platform/data/lint_report.h"
#include "platform/data/reflect.h"
#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_name.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(WatchVideo, MainMenuCheck, MainSceneCheck);
HOLLYFEN_OPERATIONS(WatchVideo, watchvideo, ShowRewardedInterstitialAd, ifvideowatched,
                    ifvideonotwatched);
HOLLYFEN_LINT(WatchVideo, [](const WatchVideo& v, LintReport& r) {
  if (v.MainMenuCheck == v.MainSceneCheck) {
    r.problem("", "exactly one of MainMenuCheck and MainSceneCheck must be set");
  }
});

namespace {

template <class Host>
Host& host(const WatchVideo& video) {
  return required_component<Host>(video);
}

}  // namespace

void WatchVideo::watchvideo() { ShowRewardedInterstitialAd(); }

void WatchVideo::ShowRewardedInterstitialAd() {
  const RewardedHandle ad = AdsManager::required(runtime()).rewardedInterstitialAd;
  if (!ad) {  // nothing has loaded since the game started
    ifvideonotwatched();
    return;
  }
  // The SDK calls back on the main loop once the video has played to the end; closing it early
  // earns nothing. The scene may have changed by then, so the callback holds a checked handle.
  Ref<WatchVideo> self(this);
  ads().sdk().show_rewarded_interstitial(ad, [self](Reward) {
    WatchVideo* v = self.try_get();
    if (!v) return;
    v->runtime().guard(v, "ifvideowatched", [v] {
      v->ifvideowatched();
      AdsManager::required(v->runtime()).RequestRewardedInterstitial();
    });
  });
}

void WatchVideo::ifvideowatched() {
  if (MainMenuCheck) {
    host<MainMenu>(*this).CoinsGranted();
  } else if (MainSceneCheck) {
    host<GameManager>(*this).CoinsGranted();
  }
}

void WatchVideo::ifvideonotwatched() {
  if (MainMenuCheck) {
    host<MainMenu>(*this).VideoNotAvailable();
  } else if (MainSceneCheck) {
    host<GameManager>(*this).VideoNotAvailable();
  }
}

}  // namespace hollyfen
