#pragma once
// A slider-driven turning control: below the centre it turns a character one way, above it
// the other, at 50 degrees per second.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class PlayerRotate : public Behaviour {
 public:
  Ref<Transform> CurrentPlayer;  // the character it turns

  void update() override;

  void abc();
};

}  // namespace hollyfen
