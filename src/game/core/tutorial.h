#pragma once
// A step-by-step tutorial that points at the controls before the level's instruction comes.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

// One tutorial step: a highlight, the pointer and the explanation, shown one after another.
struct Ttutorial {
  Ref<SceneObject> Image;
  Ref<SceneObject> Arrow;
  Ref<SceneObject> Text;
};

class Tutorial : public Behaviour {
 public:
  List<Ttutorial> tt;
  Ref<SceneObject> OkButton;
  int counter = 0;  // the current step
  Ref<GameManager> GM;

  void start() override;
  void chaloOk();

 private:
  Routine Step();
};

}  // namespace hollyfen
