#pragma once
// A volume that repaints one material slot of one mesh when one given object (not a tag: that
// very object) enters it.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class MeshRenderer;

class ChangeMaterial : public Behaviour {
 public:
  Ref<SceneObject> Character;  // the only object that sets it off
  Ref<MeshRenderer> Body;      // the mesh to change
  int MeshIndex = 0;           // its material slot
  Material mat;                // what goes there

  void on_trigger_enter(Collider& other) override;
};

}  // namespace hollyfen
