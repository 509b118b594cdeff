#pragma once
// A start position: puts a family member on this marker when it becomes active, and may send
// the member walking.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class PositionInitiate : public Behaviour {
 public:
  Ref<SceneObject> Player;
  bool Navigate = false;
  Ref<Transform> Destination;

  void start() override;
};

}  // namespace hollyfen
