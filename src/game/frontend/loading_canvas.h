#pragma once
// The opening screen's bar: it fills at a fixed rate, whatever any loading does (full after
// about 8.3 s of game time), and then opens the main menu.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Image;

class LoadingCanvas : public Behaviour {
 public:
  Ref<Image> FillImage;  // the bar, a filled image

  void start() override;
  void update() override;
};

}  // namespace hollyfen
