/*
 * Shows one banner per start, taking them in turn, and opens the store page of the one on show.
 * The counter lives in the runtime's run state, not in the component, so a new instance carries on
 * where the last stopped.
 */
#include "game/core/success_banner.h"

#include "platform/data/reflect.h"
#include "platform/device/device.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(SuccessBanner, BannerImage, BannerSprites, Bannerurl);
HOLLYFEN_OPERATIONS(SuccessBanner, BannerLink);
HOLLYFEN_REQUIRED(SuccessBanner, BannerImage);
HOLLYFEN_LINT(SuccessBanner, [](const SuccessBanner& b, LintReport& r) {
  if (b.BannerSprites.empty()) r.problem("BannerSprites", "needs at least one banner");
  if (b.Bannerurl.length() < b.BannerSprites.length()) {
    r.problem("Bannerurl", "needs a store id for each of the " +
                               std::to_string(b.BannerSprites.length()) + " banners");
  }
});

namespace {
struct BannerCounter {
  int BannerNo = 0;
};
}  // namespace

int& SuccessBanner::BannerNo(Runtime& runtime) {
  return runtime.run_state().get<BannerCounter>().BannerNo;
}

void SuccessBanner::start() {
  int& next = BannerNo(runtime());
  // With three banners, successive starts show 0, 1 and 2; the counter is then 3 and wraps to 0.
  if (next >= BannerSprites.length()) next = 0;
  BannerImage->sprite = BannerSprites[next];
  next += 1;
}

void SuccessBanner::BannerLink() {
  // start has already moved the counter on, so the banner on show is one below it.
  device().open_url("market://details?id=" + Bannerurl[BannerNo(runtime()) - 1]);
}

}  // namespace hollyfen
