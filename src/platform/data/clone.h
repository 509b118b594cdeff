#pragma once

namespace hollyfen {

class SceneObject;
class Scene;

// Copies `original` and its subtree into `scene` under `parent`, component fields through the
// same reflection the loader uses. The copy's hooks run as for any object added to a live scene.
SceneObject& clone_object(const SceneObject& original, Scene& scene, SceneObject* parent);

}  // namespace hollyfen
