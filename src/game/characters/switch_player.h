#pragma once
// A trigger volume on the route that hands control from one family member to another in the
// middle of a level, behind a screen fade, and then destroys itself.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class SwitchPlayer : public Behaviour {
 public:
  // Which family member becomes the player.
  enum class ItemType { Mother = 0, Father = 1, Son = 2, Daughter = 3 };

  Ref<GameManager> GM;
  Ref<SceneObject> NextDestination;      // optional: activated when the switch is done
  List<Ref<SceneObject>> EnableObjects;  // activated when the switch is done
  List<Ref<SceneObject>> DisableObject;  // deactivated when the switch is done
  ItemType PurchaseType = ItemType::Mother;
  std::string statement;  // if set, written into the information line before the first frame

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void Enable();
  void Disable();

 private:
  Routine SwitchingPlayer();
};

}  // namespace hollyfen
