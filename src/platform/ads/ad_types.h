#pragma once
// Value types shared by the simulated advertising SDK and the video-ad network.

#include <cstdint>
#include <string>
#include <string_view>

namespace hollyfen {

// A handle names one ad by id; 0 is "none". Operations on a handle that is unknown or whose ad
// was destroyed do nothing. The tag keeps banner, interstitial and rewarded ids apart.
template <class Tag>
struct AdHandle {
  uint32_t id = 0;
  [[nodiscard]] bool valid() const { return id != 0; }
  explicit operator bool() const { return valid(); }
  friend bool operator==(const AdHandle&, const AdHandle&) = default;
};

using BannerHandle = AdHandle<struct BannerTag>;
using InterstitialHandle = AdHandle<struct InterstitialTag>;
using RewardedHandle = AdHandle<struct RewardedTag>;

// Full width × 50, 320×50 and 300×250 density-independent pixels on a phone.
enum class BannerSize { smart, standard, medium_rectangle };
enum class BannerPosition { top, bottom, top_left, top_right, bottom_left, bottom_right };

[[nodiscard]] std::string_view banner_size_name(BannerSize size);
[[nodiscard]] std::string_view banner_position_name(BannerPosition position);

// What the game asks the network for; the simulation needs nothing in it, but every load takes
// a fresh one as a real SDK would.
struct AdRequest {};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class FullscreenKind { interstitial, rewarded_interstitial, video };

// The full-screen ad on screen, for the client's placeholder screen and state dumps.
struct FullscreenAd {
  FullscreenKind kind = FullscreenKind::interstitial;
  std::string unit;     // ad unit, or the video network's placement
  double elapsed = 0;   // seconds shown so far
  double duration = 0;  // seconds until it closes by itself
};

}  // namespace hollyfen
