#pragma once
// A trigger volume that shows the idle pose of one walking character, by object name, when it
// arrives; the character's agent keeps its destination.

#include <string>

#include "platform/scene/component.h"

namespace hollyfen {

class NavStop : public Behaviour {
 public:
  std::string name;  // object name of the walking character it stops

  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
