#pragma once
// A visit to the doctor paced by three screen elements: a button shown 2 s after the visit
// starts opens the check-up panel, and 8 s later the button that leads on is shown (what it
// does is wired in the scene).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class DoctorCheckUp : public Behaviour {
 public:
  Ref<SceneObject> btn;       // the first button
  Ref<SceneObject> panel;     // the check-up panel
  Ref<SceneObject> sceneBtn;  // the button that leads on

  void start() override;

  void PanelOpen();

 private:
  Routine ShowButton();
  Routine ShowSceneButton();
};

}  // namespace hollyfen
