#pragma once
// Draws its object as one of the built-in primitive meshes, or as a compound of them, with a
// list of material slots that the game reads, replaces and writes back:
//
//   auto mats = body->materials;  mats[6] = CarMats[paint];  body->materials = mats;
//
// Slot use: the object's own `mesh` is drawn with slot 0; each of `parts` with the slot it
// names. A character's renderer can so put the shirt in slot 0 (torso), the trousers in slot 1
// (legs) and the skin with its face in slot 2 (head), and a car body can keep its paint in
// slot 6. A slot that does not exist, or is empty, draws plain grey.
//
// Mesh sizes (before the transform's scale), centred on the object: box, sphere and cylinder fit
// a 1 m cube; the capsule is 1 m wide and 2 m tall (a person at scale 1); cylinder and capsule
// stand along +Y; the plane is 10 × 10 m, lying flat and facing +Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

enum class MeshShape { box, sphere, capsule, cylinder, plane, none };

// One primitive of a compound mesh, placed in the renderer's own space.
struct MeshPart {
  MeshShape mesh = MeshShape::box;
  glm::vec3 position{0.0f};                    // metres, in the object's space
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // Euler degrees in scene files
  glm::vec3 scale{1.0f};
  int slot = 0;  // which of `materials` it wears
};

class MeshRenderer : public Behaviour {
 public:
  MeshShape mesh = MeshShape::box;  // `none`: only `parts` are drawn
  List<Material> materials;
  bool castShadows = true;
  List<MeshPart> parts;

  // The material in `slot`, or an empty one when the slot does not exist (never throws: the
  // renderer asks about slots the content may not fill).
  [[nodiscard]] Material material_at(int slot) const;
};

}  // namespace hollyfen
