#pragma once
// The advertising SDK and the video-ad network as a runtime service: both follow the device's
// reachability, advance with unscaled frame time, and the work the SDK hands to its main-loop
// executor runs at the start of the next frame.

#include "platform/ads/ad_sdk.h"
#include "platform/ads/video_ad_network.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

class Ads : public Service {
 public:
  explicit Ads(Runtime& runtime);
  ~Ads() override;
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  [[nodiscard]] AdSdk& sdk() { return sdk_; }
  [[nodiscard]] VideoAdNetwork& video() { return video_; }
  [[nodiscard]] MainLoopExecutor& executor() { return sdk_.executor(); }

 private:
  void frame_start();

  Runtime& runtime_;
  AdSdk sdk_;
  VideoAdNetwork video_;
};

}  // namespace hollyfen
