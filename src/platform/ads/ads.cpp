#include "platform/ads/ads.h"

#include "platform/ads/ad_layout.h"
#include "platform/device/device.h"
#include "platform/ui/ui.h"

namespace hollyfen {

Ads::Ads(Runtime& runtime) : runtime_(runtime), sdk_(runtime.log()), video_(runtime.log()) {
  runtime.add_frame_start_hook([this] { frame_start(); });
  // The banners and full-screen ads take the hits on their areas, as they do on a phone.
  runtime.service<Ui>().set_overlay_source(
      [this](int w, int h) { return ads_on_screen(&sdk_, &video_, w, h); });
}

Ads::~Ads() {
  if (Ui* ui = runtime_.find_service<Ui>()) ui->set_overlay_source(nullptr);
}

void Ads::frame_start() {
  // Full-screen ads and loads run on the wall clock of the frames: a paused game (time scale
  // 0) still shows its interstitial and closes it.
  const bool online = runtime_.device().online();
  sdk_.set_online(online);
  video_.set_online(online);
  sdk_.executor().run_pending();
  const double dt = runtime_.time().unscaled_delta_time();
  sdk_.advance(dt);
  video_.advance(dt);
}

}  // namespace hollyfen
