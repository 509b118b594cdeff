#pragma once
// Placeholders for the simulated ads, drawn over the interface: banners as labelled rectangles
// where the SDK places them, and an open full-screen ad as a screen of its own with a close
// button. Sizes follow the banner sizes in density-independent pixels, with the window's height
// taken as 360 dp (a phone held sideways).

#include <optional>
#include <vector>

#include "client/ui_renderer.h"
#include "platform/ads/ad_types.h"

namespace hollyfen {

class AdSdk;
class VideoAdNetwork;

// Where a banner of that size and position goes in a `w` × `h` window.
[[nodiscard]] WindowRect banner_rect(BannerSize size, BannerPosition position, int w, int h);

// The close button of a full-screen ad, once it may be pressed: two seconds after it opened, or
// at its end if it is shorter (a rewarded ad closed early pays nothing; the SDK decides that).
[[nodiscard]] std::optional<WindowRect> fullscreen_close_rect(const FullscreenAd& ad, int w, int h);

struct AdSources {
  AdSdk* sdk = nullptr;
  VideoAdNetwork* videos = nullptr;

  // The full-screen ad on screen, from either source.
  [[nodiscard]] std::optional<FullscreenAd> fullscreen() const;
  // A click at window pixel (x, y) of a `w` × `h` window. While a full-screen ad is open every
  // click lands on it (true); one on its close button closes it.
  bool click(float x, float y, int w, int h);
};

void draw_ads(UiRenderer& ui, const AdSources& ads, int w, int h);

}  // namespace hollyfen
