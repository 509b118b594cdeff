/*
 * Keeps one advertising manager alive across scene loads and drives its banners, interstitials and
 * rewarded ad through the SDK. `awake` claims the run's single instance, `start` applies the test
 * units and initialises when online, and the SDK's completion report, passed to the main loop,
 * requests all the ads. The Show and Hide operations then work on the stored handles. They first
 * pass `ready_to_show` or `ready_to_hide`, which start a missing initialisation and drop the
 * current call.
 */
#include "game/ads/ads_manager.h"

#include <nlohmann/json.hpp>

#include "game/ads/ad_units.h"
#include "platform/ads/ads.h"
#include "platform/data/lint_report.h"
#include "platform/data/reflect.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(AdsManager, enableTestMode);
HOLLYFEN_OPERATIONS(AdsManager, ShowInterstitial, Ad, Ad1, ShowSmallBanner, HideSmallBanner,
                    ShowSuccessBanner, HideSuccessBanner, ShowLoadingBanner, HideLoadingBanner,
                    ShowSettingBanner, HideSettingBanner, Destroybanner,
                    RequestRewardedInterstitial, RateUs, MoreGames);
// The units travel with the manager, so that the first scene that creates it also sets them.
HOLLYFEN_LINT(AdsManager, [](const AdsManager& m, LintReport& r) {
  if (m.get_component<AdUnits>() == nullptr) {
    r.problem("", "the advertising manager's object needs an AdUnits component with its settings");
  }
});

namespace {

// The program run's static `instance`.
struct AdsManagerStatics {
  // A checked reference, so it reads as empty once the manager has been destroyed. It lives in the
  // run state and not in a C++ static, which ties it to the Runtime.
  Ref<AdsManager> instance;
};

}  // namespace

// nullptr until a manager's `awake` has run, and again after that manager is gone; callers have to
// check.
AdsManager* AdsManager::instance(Runtime& runtime) {
  return runtime.run_state().get<AdsManagerStatics>().instance.try_get();
}

// For callers that cannot go on without a manager: throws MissingReference instead of returning
// null.
AdsManager& AdsManager::required(Runtime& runtime) {
  AdsManager* manager = instance(runtime);
  if (!manager) throw MissingReference("AdsManager instance");
  return *manager;
}

AdSdk& AdsManager::sdk() const { return ads().sdk(); }

AdUnitValues& AdsManager::units() const { return AdUnits::values(runtime()); }

// The first manager takes the instance slot and is kept across loads. A later scene's copy finds
// the slot taken and destroys its own object, so handles and loaded ads stay with the first.
void AdsManager::awake() {
  device().set_sleep_timeout_never();
  Ref<AdsManager>& current = runtime().run_state().get<AdsManagerStatics>().instance;
  if (!current) {
    current = this;
  } else if (current.try_get() != this) {
    // The manager from an earlier scene keeps its ads; this copy goes.
    destroy(object());
    return;
  }
  runtime().keep_across_loads(object());
}

void AdsManager::start() {
  if (instance(runtime()) != this) return;  // a copy that is being destroyed
  if (enableTestMode) {
    // This is the run's shared set, so the change holds for all later requests. It relies on
    // AdUnits::awake having filled the values: done earlier, it would copy empty test units and
    // then be overwritten.
    AdUnitValues& u = units();
    u.ADNET_ID = u.TEST_BANNER;
    u.ADNET_BANNER = u.TEST_BANNER;
    u.ADNET_BANNER_LOADING = u.TEST_BANNER;
    u.ADNET_SUCCESSSBANNER = u.TEST_BANNER;
    u.ADNET_INTERSITIAL_LOW = u.TEST_INTERSITIAL;
    u.ADNET_INTERSITIAL_HIGH = u.TEST_INTERSITIAL;
    u.ADNET_REWARDEDINTERSITIAL = u.TEST_REWARDEDINTERSITIAL;
  }
  if (IsInternetConnection()) {
    InitializeAds();
  } else {
    // Left false, the flag makes the next Show call made online, or the next Hide call, start the
    // initialisation.
    isAdInitialized = false;
  }
}

// Asks the device afresh each time; the member keeps the last answer for `dump_state`.
bool AdsManager::IsInternetConnection() {
  isInternet = device().online();
  return isInternet;
}

void AdsManager::InitializeAds() {
  // From here on the show calls act, even before the SDK reports back: they find no handle
  // yet and do nothing.
  isAdInitialized = true;

  // The SDK reports on a worker thread; all the work is handed to the main loop. The manager
  // may be gone by then, so the task holds a checked handle rather than `this`.
  MainLoopExecutor& executor = sdk().executor();
  // On the worker thread the callback only posts a task. The handle is resolved inside that task,
  // on the main loop, and `rt` is used only if the manager still exists.
  Ref<AdsManager> self(this);
  Runtime* rt = &runtime();
  sdk().initialize([&executor, self, rt] {
    executor.post([self, rt] {
      if (AdsManager* m = self.try_get()) {
        rt->guard(m, "HandleInitCompleteAction", [m] { m->HandleInitCompleteAction(); });
      }
    });
  });

  // The video network starts on its own, without waiting for the SDK. The early returns below skip
  // only this network; `isAdInitialized` stays true and the other ads carry on.
  VideoAdNetwork& video = ads().video();
  const std::string& game_id = units().REELNET_ADS_ID;
  if (game_id.empty()) {
    log().error("AdsManager: cannot initialise the video-ad network: its game id is missing");
    return;
  }
  if (!video.is_supported()) {
    log().warn("AdsManager: the video-ad network does not support this platform");
    return;
  }
  if (video.is_initialized()) {
    log().info("AdsManager: the video-ad network is already initialised");
    return;
  }
  video.initialize(game_id, enableTestMode);
}

// Runs on the main loop. Until this point the banner and interstitial handles are empty, which is
// why Show calls made during initialisation display nothing.
void AdsManager::HandleInitCompleteAction() {
  RequestBanner();
  RequestInterstitialHigh();
  RequestInterstitialLow();
  RequestSuccessBanner();
  RequestBannerLoading();
  RequestRewardedInterstitial();
}

// Destroys the slot's previous banner first, so repeated requests do not pile up banners. The new
// one is hidden right after its load begins and stays off the screen until a Show method asks for
// it. The caller must store the returned handle.
BannerHandle AdsManager::request_banner(BannerHandle old, const std::string& unit, BannerSize size,
                                        BannerPosition position) {
  if (old) sdk().destroy_banner(old);
  const BannerHandle banner = sdk().create_banner(unit, size, position);
  sdk().load_banner(banner, AdRequest{});
  sdk().hide_banner(banner);
  return banner;
}

void AdsManager::RequestBanner() {
  bannerView =
      request_banner(bannerView, units().ADNET_BANNER, BannerSize::smart, BannerPosition::top);
}

// The corner given here is just the starting one; the Show methods that use this banner set their
// own before showing it.
void AdsManager::RequestSuccessBanner() {
  SuccessBannerView = request_banner(SuccessBannerView, units().ADNET_SUCCESSSBANNER,
                                     BannerSize::medium_rectangle, BannerPosition::top_right);
}

void AdsManager::RequestBannerLoading() {
  bannerViewLoading = request_banner(bannerViewLoading, units().ADNET_BANNER_LOADING,
                                     BannerSize::standard, BannerPosition::bottom_left);
}

// `slot` must be one of the two members, not a copy: its address decides which ad the closing
// callback renews, and anything other than `interstitialAdHigh` counts as low. The callback keeps
// that flag instead of the reference, and looks up slot and unit again through the checked handle.
void AdsManager::request_interstitial(InterstitialHandle& slot, const std::string& unit) {
  if (slot) sdk().destroy_interstitial(slot);
  slot = sdk().create_interstitial(unit);
  const bool high = &slot == &interstitialAdHigh;
  Ref<AdsManager> self(this);
  // Registered before the load starts, so the ad has its closing handler by the time it can be
  // shown.
  sdk().on_interstitial_closed(slot, [self, high] {
    if (AdsManager* m = self.try_get()) {
      m->runtime().guard(m, "HandleOnAdClosed", [m, high] {
        if (high) {
          m->HandleOnAdClosed(m->interstitialAdHigh, m->units().ADNET_INTERSITIAL_HIGH);
        } else {
          m->HandleOnAdClosed(m->interstitialAdLow, m->units().ADNET_INTERSITIAL_LOW);
        }
      });
    }
  });
  sdk().load_interstitial(slot, AdRequest{});
}

// An interstitial is spent once shown, so closing one requests a fresh ad into the same slot.
void AdsManager::HandleOnAdClosed(InterstitialHandle& slot, const std::string& unit) {
  log().info("HandleAdOpened event received");
  request_interstitial(slot, unit);
}

void AdsManager::RequestInterstitialHigh() {
  request_interstitial(interstitialAdHigh, units().ADNET_INTERSITIAL_HIGH);
}

void AdsManager::RequestInterstitialLow() {
  request_interstitial(interstitialAdLow, units().ADNET_INTERSITIAL_LOW);
}

// The handle arrives through the callback, so `rewardedInterstitialAd` keeps its old value until a
// load succeeds.
void AdsManager::RequestRewardedInterstitial() {
  Ref<AdsManager> self(this);
  sdk().load_rewarded_interstitial(units().ADNET_REWARDEDINTERSITIAL, AdRequest{},
                                   [self](RewardedHandle ad, std::optional<std::string> error) {
                                     // After an error the previous ad stays, so a free-coins press
                                     // still has one to show.
                                     if (error || !ad) return;
                                     // The manager may have been destroyed while the ad was
                                     // loading; the result is then dropped.
                                     if (AdsManager* m = self.try_get())
                                       m->rewardedInterstitialAd = ad;
                                   });
}

// Offline it refuses without starting anything. After an offline start, the first Show call made
// online begins initialisation and shows nothing; later calls pass, and have an effect once the
// handles exist.
bool AdsManager::ready_to_show() {
  if (!IsInternetConnection()) return false;
  if (!isAdInitialized) {
    InitializeAds();
    return false;
  }
  return true;
}

// Hiding needs no connection, so the device is not asked. A Hide call can still be the one that
// starts initialisation.
bool AdsManager::ready_to_hide() {
  if (!isAdInitialized) {
    InitializeAds();
    return false;
  }
  return true;
}

// Tries the low unit first, while `Ad` and `Ad1` try the high one first. At most one ad is shown,
// and none if neither has loaded.
void AdsManager::ShowInterstitial() {
  if (!ready_to_show()) return;
  if (sdk().interstitial_loaded(interstitialAdLow)) {
    sdk().show_interstitial(interstitialAdLow);
  } else if (sdk().interstitial_loaded(interstitialAdHigh)) {
    sdk().show_interstitial(interstitialAdHigh);
  }
}

// Falls back from high to low and then to the video network; `Ad1` has the same order but stops
// before the video.
void AdsManager::Ad() {
  if (!ready_to_show()) return;
  if (sdk().interstitial_loaded(interstitialAdHigh)) {
    sdk().show_interstitial(interstitialAdHigh);
  } else if (sdk().interstitial_loaded(interstitialAdLow)) {
    sdk().show_interstitial(interstitialAdLow);
  } else if (ads().video().is_ready()) {
    ads().video().show();
  }
}

void AdsManager::Ad1() {
  if (!ready_to_show()) return;
  if (sdk().interstitial_loaded(interstitialAdHigh)) {
    sdk().show_interstitial(interstitialAdHigh);
  } else if (sdk().interstitial_loaded(interstitialAdLow)) {
    sdk().show_interstitial(interstitialAdLow);
  }
}

// Banner handles that do not exist yet (initialisation still running) name nothing, and the
// SDK ignores calls on them.

void AdsManager::ShowSmallBanner() {
  if (!ready_to_show()) return;
  if (bannerView) sdk().show_banner(bannerView);
}

void AdsManager::HideSmallBanner() {
  if (!ready_to_hide()) return;
  if (bannerView) sdk().hide_banner(bannerView);
}

// Takes the small banner away first so that the large one replaces it. The position is set on
// every show because three Show methods share this banner in different corners: top left here, top
// right while loading, bottom left for settings.
void AdsManager::ShowSuccessBanner() {
  if (!ready_to_show()) return;
  if (bannerView) sdk().hide_banner(bannerView);
  if (SuccessBannerView) {
    sdk().set_banner_position(SuccessBannerView, BannerPosition::top_left);
    sdk().show_banner(SuccessBannerView);
  }
}

// Does not bring the small banner back, unlike `HideLoadingBanner` and `HideSettingBanner`; it
// stays hidden until something else shows it.
void AdsManager::HideSuccessBanner() {
  if (!ready_to_hide()) return;
  if (SuccessBannerView) sdk().hide_banner(SuccessBannerView);
}

// The one screen with two banners at once: the loading banner, created at the bottom left, and the
// large one moved to the top right.
void AdsManager::ShowLoadingBanner() {
  if (!ready_to_show()) return;
  if (bannerView) sdk().hide_banner(bannerView);
  if (bannerViewLoading) sdk().show_banner(bannerViewLoading);
  if (SuccessBannerView) {
    sdk().set_banner_position(SuccessBannerView, BannerPosition::top_right);
    sdk().show_banner(SuccessBannerView);
  }
}

// Undoes `ShowLoadingBanner` and ends with the small banner visible, whether or not it was showing
// before.
void AdsManager::HideLoadingBanner() {
  if (!ready_to_hide()) return;
  if (SuccessBannerView) sdk().hide_banner(SuccessBannerView);
  if (bannerViewLoading) sdk().hide_banner(bannerViewLoading);
  if (bannerView) sdk().show_banner(bannerView);
}

void AdsManager::ShowSettingBanner() {
  if (!ready_to_show()) return;
  if (bannerView) sdk().hide_banner(bannerView);
  if (SuccessBannerView) {
    sdk().set_banner_position(SuccessBannerView, BannerPosition::bottom_left);
    sdk().show_banner(SuccessBannerView);
  }
}

void AdsManager::HideSettingBanner() {
  if (!ready_to_hide()) return;
  if (SuccessBannerView) sdk().hide_banner(SuccessBannerView);
  if (bannerView) sdk().show_banner(bannerView);
}

// Hides all three banners but keeps them and their handles, so a later Show call can display them
// again without a new request.
void AdsManager::Destroybanner() {
  if (!ready_to_hide()) return;
  if (bannerView) sdk().hide_banner(bannerView);
  if (bannerViewLoading) sdk().hide_banner(bannerViewLoading);
  if (SuccessBannerView) sdk().hide_banner(SuccessBannerView);
}

// The market scheme is handled by the store app on Android. The bundle is read from the run's
// values at the time of the call.
void AdsManager::RateUs() { device().open_url("market://details?id=" + units().GAME_BUNDLE); }

void AdsManager::MoreGames() { device().open_url("market://search?q=pub:Quillmarsh"); }

// Handles are written as their ids, so a dump shows which handle each slot holds, not whether its
// ad has loaded or is visible.
void AdsManager::dump_state(nlohmann::json& out) const {
  out["isAdInitialized"] = isAdInitialized;
  out["isInternet"] = isInternet;
  out["bannerView"] = bannerView.id;
  out["bannerViewLoading"] = bannerViewLoading.id;
  out["SuccessBannerView"] = SuccessBannerView.id;
  out["interstitialAdLow"] = interstitialAdLow.id;
  out["interstitialAdHigh"] = interstitialAdHigh.id;
  out["rewardedInterstitialAd"] = rewardedInterstitialAd.id;
}

}  // namespace hollyfen
