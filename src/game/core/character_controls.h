#pragma once
// The settings button of the gameplay interface: it opens the pop-up canvas.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class CharacterControls : public Behaviour {
 public:
  Ref<SceneObject> Setting;
  List<Ref<SceneObject>> AllControls;
  List<Ref<SceneObject>> Controls;
  Ref<GameManager> GM;
  int value = 0;

  void start() override;
  void SettingPopUp();
};

}  // namespace hollyfen
