#pragma once
// Where the simulated ads sit on screen. Banner sizes are in density-independent pixels with
// the window's height taken as 360 dp (a phone held sideways), so a banner keeps its share of
// the height whatever the window's shape, and its width follows the height too.

#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ui/screen_overlay.h"

namespace hollyfen {

class AdSdk;
class VideoAdNetwork;

// The banner's area in a `w` × `h` window (name left empty).
[[nodiscard]] ScreenOverlay banner_area(BannerSize size, BannerPosition position, int w, int h);

// Every ad on screen now: the banners that show, then an open full-screen ad over the whole
// window. Either source may be null.
[[nodiscard]] std::vector<ScreenOverlay> ads_on_screen(const AdSdk* sdk,
                                                       const VideoAdNetwork* videos, int w, int h);

}  // namespace hollyfen
