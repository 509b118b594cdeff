#pragma once
// Wires each direct child named "Button_StartEffect" of its canvas to the scene's test effect.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CanvasButtonController : public Behaviour {
 public:
  Ref<Transform> child;  // the child last looked at while wiring

  void start() override;
};

}  // namespace hollyfen
