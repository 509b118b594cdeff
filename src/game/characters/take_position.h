#pragma once
// A one-shot placer on a marker: puts a character on the marker when it starts, and either
// sends it walking or parks it; then the placer removes itself (the marker stays).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class TakePosition : public Behaviour {
 public:
  Ref<SceneObject> Obj;        // the character to place
  bool meshOn = false;         // send it walking to Destination after placing it
  Ref<Transform> Destination;  // where it walks when meshOn
  float NavMeshSpeed = 0.0f;   // above 0: the agent speed given to Obj, metres per second

  void start() override;
};

}  // namespace hollyfen
