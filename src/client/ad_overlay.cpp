/*
 * Places the simulated ads, draws them and decides which clicks they take. Nothing is remembered
 * between calls: drawing and clicking both ask the ad sources afresh and compute the close button
 * with the same function, so the button seen is the one that responds. The SDK's full-screen ad
 * comes before the video network's throughout. All sizes are worked out from the `w` and `h`
 * passed in, so clicks must use the same pixels as the drawing.
 */
#include "client/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/ads/ad_layout.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/video_ad_network.h"

namespace hollyfen {

namespace {

constexpr double kCloseAfter = 2.0;  // seconds before a full-screen ad may be closed

// Pixels per dp: a height of 720 gives 2.0. The width plays no part.
float dp(int h) { return static_cast<float>(h) / 360.0f; }

// The right and bottom edges are outside, so two rectangles that touch never share a point.
bool inside(const WindowRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

}  // namespace

WindowRect banner_rect(BannerSize size, BannerPosition position, int w, int h) {
  const ScreenOverlay a = banner_area(size, position, w, h);
  return {a.x, a.y, a.width, a.height};
}

std::optional<WindowRect> fullscreen_close_rect(const FullscreenAd& ad, int w, int h) {
  // A 30 s ad can be closed from 2 s on, a 1.5 s ad from 1.5 s. The tiny allowance keeps rounding
  // in `elapsed` from delaying the button.
  if (ad.elapsed + 1e-9 < std::min(kCloseAfter, ad.duration)) return std::nullopt;
  // In a 1280 × 720 picture the side is 72 and the margin 24, which puts the button at x = 1184, y
  // = 24.
  const float side = 36.0f * dp(h);
  const float margin = 12.0f * dp(h);
  return WindowRect{static_cast<float>(w) - side - margin, margin, side, side};
}

std::optional<FullscreenAd> AdSources::fullscreen() const {
  if (sdk) {
    if (auto ad = sdk->fullscreen()) return ad;
  }
  if (videos) return videos->fullscreen();
  return std::nullopt;
}

bool AdSources::click(float x, float y, int w, int h) {
  const auto ad = fullscreen();
  if (!ad) return false;
  if (auto close = fullscreen_close_rect(*ad, w, h); close && inside(*close, x, y)) {
    // The ad itself does not say which source it came from, so the SDK is asked again, in the
    // order `fullscreen()` uses; otherwise the wrong source could be told to close.
    if (sdk && sdk->fullscreen()) {
      sdk->close_fullscreen();
    } else if (videos) {
      videos->close_fullscreen();
    }
  }
  return true;
}

void draw_ads(UiRenderer& ui, const AdSources& ads, int w, int h) {
  const float u = dp(h);
  if (ads.sdk) {
    for (const BannerInfo& b : ads.sdk->banners()) {
      if (!b.on_screen()) continue;
      const WindowRect r = banner_rect(b.size, b.position, w, h);
      ui.fill(r, {0.95f, 0.95f, 0.9f, 1.0f});
      ui.fill({r.x, r.y, r.width, 1.5f * u}, {0.6f, 0.6f, 0.55f, 1.0f});
      ui.fill({r.x, r.y + r.height - 1.5f * u, r.width, 1.5f * u}, {0.6f, 0.6f, 0.55f, 1.0f});
      // The "Ad" tag in the corner, as real banners carry it.
      ui.rounded({r.x + 4.0f * u, r.y + 4.0f * u, 24.0f * u, 14.0f * u}, {0.95f, 0.7f, 0.1f, 1.0f},
                 3.0f * u);
      ui.text({r.x + 4.0f * u, r.y + 4.0f * u, 24.0f * u, 14.0f * u}, "Ad", 10.0f * u,
              {0.1f, 0.1f, 0.1f, 1.0f}, TextAlignment::middle_center, false);
      // The cap of 40% of the height keeps the label inside a thin banner: at 360 pixels high, a
      // banner of 30 gets text of 12 instead of 16.
      ui.text(r, "Advertisement", std::min(16.0f * u, r.height * 0.4f), {0.3f, 0.3f, 0.3f, 1.0f},
              TextAlignment::middle_center, false);
    }
  }
  // Drawn after the banners, because its opaque background has to cover them.
  const auto ad = ads.fullscreen();
  if (!ad) return;
  const WindowRect screen{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  ui.fill(screen, {0.08f, 0.09f, 0.12f, 1.0f});
  const char* what = ad->kind == FullscreenKind::interstitial ? "Advertisement"
                     : ad->kind == FullscreenKind::video      ? "Video advertisement"
                                                              : "Rewarded advertisement";
  ui.text({0.0f, static_cast<float>(h) * 0.3f, static_cast<float>(w), 40.0f * u}, what, 28.0f * u,
          {1.0f, 1.0f, 1.0f, 1.0f}, TextAlignment::middle_center, false);
  ui.text({0.0f, static_cast<float>(h) * 0.3f + 44.0f * u, static_cast<float>(w), 20.0f * u},
          ad->unit, 12.0f * u, {0.7f, 0.7f, 0.75f, 1.0f}, TextAlignment::middle_center, false);
  // Rounded up, so 1.3 s left reads as 2 and 0 appears only when the time is over; `max` stops the
  // count from going negative after that.
  const int left = static_cast<int>(std::ceil(std::max(ad->duration - ad->elapsed, 0.0)));
  ui.text({0.0f, static_cast<float>(h) * 0.6f, static_cast<float>(w), 24.0f * u},
          fmt::format("closes in {} s", left), 14.0f * u, {0.8f, 0.8f, 0.85f, 1.0f},
          TextAlignment::middle_center, false);
  if (auto close = fullscreen_close_rect(*ad, w, h)) {
    ui.ellipse(*close, {1.0f, 1.0f, 1.0f, 0.9f});
    ui.text(*close, "✕", close->height * 0.6f, {0.1f, 0.1f, 0.1f, 1.0f},
            TextAlignment::middle_center, false);
  }
}

}  // namespace hollyfen
