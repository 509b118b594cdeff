#pragma once
// The one place that talks to the advertising SDK (banners, interstitials, rewarded
// interstitials) and the video-ad network. A single manager lives across scene loads; every
// scene reaches it through AdsManager::instance(runtime). It initialises both SDKs when the
// device is online, requests one ad of each kind once the SDK reports initialisation, and
// offers the show and hide calls the front end and the gameplay scene make, plus the store
// links for rating and for the maker's other games.

#include <string>

#include "platform/ads/ad_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Runtime;
class AdSdk;
struct AdUnitValues;

class AdsManager : public Behaviour {
 public:
  bool enableTestMode = false;  // public test units and the video network's test mode

  BannerHandle bannerView;         // top banner, full width; none until requested
  BannerHandle bannerViewLoading;  // loading banner, bottom left
  BannerHandle SuccessBannerView;  // large banner; moves between three corners
  // The last rewarded interstitial that loaded without error; the rewarded video shows it.
  RewardedHandle rewardedInterstitialAd;

  // The live manager of this program run, or nullptr before one was created (or after it was
  // destroyed).
  [[nodiscard]] static AdsManager* instance(Runtime& runtime);
  // The same, for callers that cannot go on without it: none is a MissingReference, which the
  // runtime logs as the calling operation's fault (the game goes on).
  [[nodiscard]] static AdsManager& required(Runtime& runtime);

  void awake() override;
  void start() override;
  void dump_state(nlohmann::json& out) const override;

  void InitializeAds();

  // Full-screen ads.
  void ShowInterstitial();  // low first, then high
  void Ad();                // high first, then low, then the video network's default ad
  void Ad1();               // high first, then low

  // Banners.
  void ShowSmallBanner();
  void HideSmallBanner();
  void ShowSuccessBanner();
  void HideSuccessBanner();
  void ShowLoadingBanner();
  void HideLoadingBanner();
  void ShowSettingBanner();
  void HideSettingBanner();
  void Destroybanner();

  // Requests (the manager makes them; public so that the rewarded video can reload).
  void RequestBanner();
  void RequestBannerLoading();
  void RequestSuccessBanner();
  void RequestInterstitialLow();
  void RequestInterstitialHigh();
  void RequestRewardedInterstitial();

  // Store pages.
  void RateUs();
  void MoreGames();

  // Runs the connectivity test, keeps the result in isInternet and returns it.
  bool IsInternetConnection();

  [[nodiscard]] bool is_ad_initialized() const { return isAdInitialized; }
  [[nodiscard]] bool is_internet() const { return isInternet; }

 private:
  bool isAdInitialized = false;
  bool isInternet = false;
  InterstitialHandle interstitialAdLow;
  InterstitialHandle interstitialAdHigh;

  void HandleInitCompleteAction();
  void HandleOnAdClosed(InterstitialHandle& slot, const std::string& unit);
  void request_interstitial(InterstitialHandle& slot, const std::string& unit);
  BannerHandle request_banner(BannerHandle old, const std::string& unit, BannerSize size,
                              BannerPosition position);
  // Online test plus "not yet initialised" test shared by the show calls; true = go on.
  bool ready_to_show();
  // "Not yet initialised" test of the hide calls; true = go on.
  bool ready_to_hide();
  [[nodiscard]] AdSdk& sdk() const;
  [[nodiscard]] AdUnitValues& units() const;
};

}  // namespace hollyfen
