#pragma once
// The level-information line: shown only while the current task has something to say.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Text;

class LevelInfoCheck : public Behaviour {
 public:
  Ref<SceneObject> myPanel;  // the line's background
  Ref<Text> myText;

  void on_enable() override;

 private:
  Routine Check();
};

}  // namespace hollyfen
