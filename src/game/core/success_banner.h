#pragma once
// The promotion banner on the success panel: each success of a program run shows the next
// banner in turn; a click opens that app's store page.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Image;

class SuccessBanner : public Behaviour {
 public:
  Ref<Image> BannerImage;
  List<Sprite> BannerSprites;
  List<std::string> Bannerurl;  // store application id of each banner, same index

  // Index of the next banner, one per program run.
  [[nodiscard]] static int& BannerNo(Runtime& runtime);

  void start() override;
  void BannerLink();
};

}  // namespace hollyfen
