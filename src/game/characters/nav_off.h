#pragma once
// A trigger volume that stops a group of walking characters for good when a collider with the
// given tag arrives, and sets them eating.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class NavOff : public Behaviour {
 public:
  List<Ref<SceneObject>> Player;  // the walking characters to stop
  std::string tag;                // tag of the collider that sets it off

  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
