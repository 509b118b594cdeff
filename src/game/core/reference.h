#pragma once
// Marks the object that carries the chat box, so that the kitchen tasks can find it by type.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class Reference : public Behaviour {
 public:
  Ref<GameManager> GM;  // kept for the scene; nothing reads it
};

}  // namespace hollyfen
