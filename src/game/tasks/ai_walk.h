#pragma once
// A walker of a task: a family member who walks on his own, and where he goes once the task
// (or the talk it opens) lets him go.

#include "platform/scene/ref.h"

namespace hollyfen {

class SceneObject;
class Transform;

struct AIWalk {
  Ref<SceneObject> Model;      // carries a navigation agent and a NavMeshTest
  Ref<Transform> Destination;  // where he walks
};

}  // namespace hollyfen
