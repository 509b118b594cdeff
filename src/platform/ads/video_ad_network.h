#pragma once
// The simulated video-ad network: a second source of full-screen ads, by placement. Once
// initialised it loads every placement in the background; a placement is ready a load delay
// later (given a fill and a connection), and after it has been shown it loads again. A failed
// load is retried one load delay later, so a placement becomes ready once the device is back
// online.
//
// Main thread only. Time is what the runtime hands to advance() once a frame (unscaled).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/fill_dice.h"

namespace hollyfen {

class Log;

struct VideoAdSettings {
  bool supported = true;  // whether the network runs on this platform
  bool online = true;
  double fill_rate = 1.0;            // chance that a load gets an ad, 0..1
  double load_delay = 0.5;           // seconds of advanced time per load
  double fullscreen_duration = 5.0;  // seconds a video stays open by itself
  uint32_t seed = 1;
  std::vector<std::string> placements = {"video", "rewardedVideo"};
};

class VideoAdNetwork {
 public:
  explicit VideoAdNetwork(Log& log, VideoAdSettings settings = {});

  [[nodiscard]] bool is_supported() const { return settings_.supported; }
  void set_supported(bool supported) { settings_.supported = supported; }
  void set_online(bool online) { settings_.online = online; }
  void set_fill_rate(double rate) { settings_.fill_rate = rate; }

  // Refused (logged) on an unsupported platform, with an empty game id, or a second time.
  void initialize(std::string game_id, bool test_mode);
  [[nodiscard]] bool is_initialized() const { return initialized_; }
  [[nodiscard]] const std::string& game_id() const { return game_id_; }
  [[nodiscard]] bool test_mode() const { return test_mode_; }

  [[nodiscard]] bool is_ready(std::string_view placement = "video") const;
  // Opens the placement's video if it is ready and nothing is open; returns whether it did.
  bool show(std::string_view placement = "video");

  void advance(double seconds);  // negative values count as 0
  [[nodiscard]] double now() const { return now_; }

  [[nodiscard]] std::optional<FullscreenAd> fullscreen() const;
  void close_fullscreen();

  // Every call and outcome in order, e.g. "show video".
  [[nodiscard]] const std::vector<std::string>& events() const { return events_; }
  void clear_events() { events_.clear(); }

 private:
  struct Placement {
    std::string name;
    bool ready = false;
    std::optional<double> load_due;  // a load is running
  };
  struct OpenVideo {
    std::string placement;
    double opened_at = 0;
  };

  Placement* find(std::string_view name);
  [[nodiscard]] const Placement* find(std::string_view name) const;
  void close(Placement* placement);

  Log& log_;
  VideoAdSettings settings_;
  FillDice dice_;
  std::vector<Placement> placements_;
  bool initialized_ = false;
  std::string game_id_;
  bool test_mode_ = false;
  double now_ = 0;
  std::optional<OpenVideo> open_;
  std::vector<std::string> events_;
};

}  // namespace hollyfen
