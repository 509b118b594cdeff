/*
 * Turns the state of the simulated ads into screen rectangles. ads_on_screen collects the banners
 * that show, gets each rectangle from banner_area and names it, then adds one window-sized entry
 * if either source has a full-screen ad open.
 */
#include "platform/ads/ad_layout.h"

#include <algorithm>
#include <string>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/video_ad_network.h"

namespace hollyfen {

ScreenOverlay banner_area(BannerSize size, BannerPosition position, int w, int h) {
  // Pixels per dp: a 1280 × 720 window gives 2, so the default banner is 640 × 100 pixels.
  const float u = static_cast<float>(h) / 360.0f;
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  float bw = 320.0f * u;
  float bh = 50.0f * u;
  // A smart banner spans the window but keeps the 50 dp height.
  if (size == BannerSize::smart) bw = fw;
  if (size == BannerSize::medium_rectangle) {
    bw = 300.0f * u;
    bh = 250.0f * u;
  }
  // Clamped so that a narrow window does not push the banner past its edges.
  bw = std::min(bw, fw);
  bh = std::min(bh, fh);
  // Starts centred at the top; y grows downwards, and each case changes just what differs.
  float x = (fw - bw) * 0.5f;
  float y = 0.0f;
  switch (position) {
    case BannerPosition::top: break;
    case BannerPosition::bottom: y = fh - bh; break;
    case BannerPosition::top_left: x = 0.0f; break;
    case BannerPosition::top_right: x = fw - bw; break;
    case BannerPosition::bottom_left: x = 0.0f, y = fh - bh; break;
    case BannerPosition::bottom_right: x = fw - bw, y = fh - bh; break;
  }
  return {"", x, y, bw, bh};
}

std::vector<ScreenOverlay> ads_on_screen(const AdSdk* sdk, const VideoAdNetwork* videos, int w,
                                         int h) {
  std::vector<ScreenOverlay> out;
  bool fullscreen = false;
  if (sdk) {
    for (const BannerInfo& b : sdk->banners()) {
      if (!b.on_screen()) continue;
      ScreenOverlay o = banner_area(b.size, b.position, w, h);
      o.name = std::string(banner_size_name(b.size)) + " banner at " +
               std::string(banner_position_name(b.position));
      out.push_back(std::move(o));
    }
    fullscreen = sdk->fullscreen().has_value();
  }
  // The video network is asked only if the SDK has nothing open, so there is at most one
  // full-screen entry.
  if (!fullscreen && videos) fullscreen = videos->fullscreen().has_value();
  if (fullscreen) {
    out.push_back({"full-screen ad", 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
  }
  return out;
}

}  // namespace hollyfen
