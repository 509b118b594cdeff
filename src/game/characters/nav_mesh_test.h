#pragma once
// Steers a walking character (a family member, the dog, a waiter) with its navigation agent
// towards Destination, and keeps its "walk" animation in step with the distance left.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;
class NavAgent;

class NavMeshTest : public Behaviour {
 public:
  Ref<NavAgent> agent;         // the agent on the same object, looked up at start
  Ref<Transform> Destination;  // followed every frame: moving or replacing it redirects at once
  float distance = 0.0f;       // straight-line metres to Destination, this frame
  Ref<GameManager> GM;
  bool No_Anim = false;  // only steer; never touch the animation

  void start() override;
  void update() override;
};

}  // namespace hollyfen
