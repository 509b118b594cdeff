#pragma once
// The simulated advertising SDK: banner views, interstitials and rewarded interstitials.
//
// Time in the simulation is what the runtime hands to advance() once a frame (unscaled frame
// time, so that an ad shown while the game is paused at time scale 0 still closes), which makes
// headless runs reproducible: a load reports back in the first advance() that reaches its
// delay, whatever the machine's speed.
//
// Initialisation is the one thing reported on another thread, as real SDKs do: a worker thread
// waits until advanced time has reached the initialisation delay and then calls the completion
// callback. advance() does not return before every completion that became due during it has
// returned, so the work a completion posts to executor() runs at the start of the next frame,
// always the same one. (A completion callback must not call advance() itself.)
//
// Everything else, load results, rewards and closed callbacks included, is called on the thread
// that calls advance() or close_fullscreen(), i.e. the main loop.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/fill_dice.h"
#include "platform/ads/main_loop_executor.h"

namespace hollyfen {

class Log;

struct AdSettings {
  bool online = true;                  // offline, every load fails
  double fill_rate = 1.0;              // chance that a load gets an ad, 0..1
  double load_delay = 0.5;             // seconds of advanced time until a load reports
  double init_delay = 0.2;             // seconds of advanced time until initialisation completes
  double fullscreen_duration = 5.0;    // seconds a full-screen ad stays open by itself
  uint32_t seed = 1;                   // fill decisions
  std::string reward_type = "Reward";  // what a rewarded interstitial grants
  double reward_amount = 10;
};

struct BannerInfo {
  BannerHandle handle;
  std::string unit;
  BannerSize size = BannerSize::standard;
  BannerPosition position = BannerPosition::top;
  bool loaded = false;
  bool visible = true;  // a new banner view is visible, as in the real SDK
  // What the client draws: a banner shows once it has loaded and while it is not hidden.
  [[nodiscard]] bool on_screen() const { return loaded && visible; }
};

class AdSdk {
 public:
  explicit AdSdk(Log& log, AdSettings settings = {});
  ~AdSdk();  // stops and joins the initialisation workers; pending completions are dropped
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  [[nodiscard]] MainLoopExecutor& executor() { return executor_; }

  [[nodiscard]] AdSettings settings() const;
  void set_online(bool online);
  void set_fill_rate(double rate);

  // --- Initialisation: `on_complete` is called on a worker thread (see above).
  void initialize(std::function<void()> on_complete);
  [[nodiscard]] bool initialized() const;

  // --- Simulated time. Main thread, once a frame; negative values count as 0.
  void advance(double seconds);
  [[nodiscard]] double now() const;

  // --- Banner views.
  BannerHandle create_banner(std::string unit, BannerSize size, BannerPosition position);
  void load_banner(BannerHandle h, const AdRequest& request);
  void show_banner(BannerHandle h);
  void hide_banner(BannerHandle h);
  void set_banner_position(BannerHandle h, BannerPosition position);
  void destroy_banner(BannerHandle h);
  [[nodiscard]] bool banner_visible(BannerHandle h) const;  // not hidden (loaded or not)
  [[nodiscard]] bool banner_loaded(BannerHandle h) const;
  [[nodiscard]] std::optional<BannerPosition> banner_position(BannerHandle h) const;
  [[nodiscard]] std::vector<BannerInfo> banners() const;  // live banner views, creation order

  // --- Interstitials. An interstitial shows once per load.
  InterstitialHandle create_interstitial(std::string unit);
  void load_interstitial(InterstitialHandle h, const AdRequest& request);
  [[nodiscard]] bool interstitial_loaded(InterstitialHandle h) const;
  // Shows it if it has loaded and no other full-screen ad is open; otherwise shows nothing.
  void show_interstitial(InterstitialHandle h);
  // Called once each time this interstitial closes; several handlers run in the order added.
  void on_interstitial_closed(InterstitialHandle h, std::function<void()> handler);
  void destroy_interstitial(InterstitialHandle h);

  // --- Rewarded interstitials. The load reports a handle, or an invalid handle and an error.
  using RewardedLoaded = std::function<void(RewardedHandle, std::optional<std::string> error)>;
  void load_rewarded_interstitial(std::string unit, const AdRequest& request,
                                  RewardedLoaded on_loaded);
  // Shows it once; a handle that was already shown shows nothing. The reward callback runs when
  // the ad has played its full duration; closing it early earns nothing.
  void show_rewarded_interstitial(RewardedHandle h, std::function<void(Reward)> on_reward);
  [[nodiscard]] bool rewarded_interstitial_ready(RewardedHandle h) const;  // loaded, not shown
  void destroy_rewarded_interstitial(RewardedHandle h);

  // --- The full-screen ad on screen, if any; the client's close button calls close_fullscreen.
  [[nodiscard]] std::optional<FullscreenAd> fullscreen() const;
  void close_fullscreen();

  // Every call and outcome in order, e.g. "show_interstitial <unit>", "interstitial_closed <unit>",
  // "show_banner #7 unknown" for a handle that names nothing.
  [[nodiscard]] std::vector<std::string> events() const;
  void clear_events();

 private:
  enum class LoadKind { banner, interstitial, rewarded };
  struct Banner {
    BannerInfo info;
    uint32_t load_generation = 0;
  };
  struct Interstitial {
    uint32_t id = 0;
    std::string unit;
    bool loaded = false;
    uint32_t load_generation = 0;
    std::vector<std::function<void()>> closed_handlers;
  };
  struct Rewarded {
    uint32_t id = 0;
    std::string unit;
    bool shown = false;
  };
  struct PendingLoad {
    LoadKind kind = LoadKind::banner;
    uint32_t id = 0;  // banner or interstitial id
    uint32_t generation = 0;
    std::string unit;  // rewarded loads
    RewardedLoaded on_loaded;
    double due = 0;
    bool fills = false;
  };
  struct OpenAd {
    FullscreenKind kind = FullscreenKind::interstitial;
    uint32_t id = 0;
    std::string unit;
    double opened_at = 0;
    std::function<void(Reward)> on_reward;
  };
  struct InitRequest {
    double due = 0;
    uint64_t after_advance = 0;  // completes in a later advance() even with a zero delay
    bool done = false;
  };

  // Called with mutex_ held; they return the callbacks to run once it is released.
  void complete_loads(std::vector<std::function<void()>>& out);
  void close_open_ad(bool completed, std::vector<std::function<void()>>& out);
  void record(std::string event);
  void run_all(std::vector<std::function<void()>>& callbacks);
  void init_worker(std::stop_token stop, size_t index, std::function<void()> on_complete);
  [[nodiscard]] bool init_due(const InitRequest& r) const;

  Banner* find_banner(BannerHandle h);
  const Banner* find_banner(BannerHandle h) const;
  Interstitial* find_interstitial(InterstitialHandle h);
  const Interstitial* find_interstitial(InterstitialHandle h) const;
  Rewarded* find_rewarded(RewardedHandle h);
  const Rewarded* find_rewarded(RewardedHandle h) const;

  Log& log_;
  MainLoopExecutor executor_;

  mutable std::mutex mutex_;
  std::condition_variable_any time_advanced_;
  std::condition_variable init_done_;
  AdSettings settings_;
  FillDice dice_;
  double now_ = 0;
  uint64_t advances_ = 0;
  bool initialized_ = false;
  uint32_t next_id_ = 1;
  std::vector<Banner> banners_;
  std::vector<Interstitial> interstitials_;
  std::vector<Rewarded> rewarded_;
  std::vector<PendingLoad> pending_;
  std::optional<OpenAd> open_;
  std::vector<std::string> events_;
  std::vector<InitRequest> init_requests_;

  std::vector<std::jthread> workers_;  // last: stopped and joined before anything else goes
};

}  // namespace hollyfen
