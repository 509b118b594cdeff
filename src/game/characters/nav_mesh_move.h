#pragma once
// Simple steering: sends a walking character once to a fixed destination at a set speed and
// keeps measuring how far it has left.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class NavAgent;

class NavMeshMove : public Behaviour {
 public:
  Ref<NavAgent> agent;            // the agent on the same object, looked up at start
  Ref<Transform> Destination;     // given to the agent once, at start
  float distance = 0.0f;          // straight-line metres to Destination, every frame
  float StoppingDistance = 0.0f;  // read by the footprint trail
  float speed = 0.0f;             // agent speed given at start, metres per second

  void start() override;
  void update() override;
};

}  // namespace hollyfen
