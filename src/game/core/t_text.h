#pragma once
// A typewriter: writes its text into a text element letter by letter with a key click.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Text;

class T_Text : public Behaviour {
 public:
  std::string Statement;
  Ref<Text> MyText;
  AudioClip clip;  // the key click

  void start() override;
  void ButtonClick();

 private:
  Routine Type();
};

}  // namespace hollyfen
