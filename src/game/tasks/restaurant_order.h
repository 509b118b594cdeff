#pragma once
// The order at the restaurant: when it becomes active the player's controls go, the order is
// put on the table, the waiter sets off with his tray, the view cuts to the restaurant's scene
// camera and, after a while, the level's talk goes on. It does not switch the main camera back
// on: the talk that follows gives the view back through its lists.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class RestaurantOrder : public Behaviour {
 public:
  Ref<SceneObject> Waiter;  // "tray" bool, navigation agent and NavMeshTest with its destination
  Ref<GameManager> GM;
  Ref<SceneObject> Camera;  // the scene camera the view cuts to
  Ref<SceneObject> Pizza;   // the order, shown when it starts

  void start() override;

 private:
  Routine Order();
};

}  // namespace hollyfen
