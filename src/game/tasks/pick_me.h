#pragma once
// A waypoint that vanishes when the player reaches it (its marker leaves the minimap with it).

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;
class Reference;

class PickMe : public Behaviour {
 public:
  hollyfen::Ref<Reference> Ref;  // kept for the scene; not used
  hollyfen::Ref<GameManager> GM;
  std::string statement;  // if set, written into the information line before the first frame

  void start() override;
  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
