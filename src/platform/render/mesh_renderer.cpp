#include "platform/render/mesh_renderer.h"

#include "platform/data/reflect.h"

namespace hollyfen {

Material MeshRenderer::material_at(int slot) const {
  if (slot < 0 || slot >= materials.length()) return {};
  return materials.items()[static_cast<size_t>(slot)];
}

HOLLYFEN_ENUM(MeshShape, box, sphere, capsule, cylinder, plane, none);
HOLLYFEN_RECORD(MeshPart, mesh, position, rotation, scale, slot);
HOLLYFEN_COMPONENT(MeshRenderer, mesh, materials, castShadows, parts);
// A part wearing a slot the list does not have draws grey: almost always a slot miscounted in
// the scene, so it is worth a lint line.
HOLLYFEN_LINT(MeshRenderer, [](const MeshRenderer& r, LintReport& report) {
  for (int i = 0; i < r.parts.length(); ++i) {
    const int slot = r.parts.items()[static_cast<size_t>(i)].slot;
    if (slot < 0 || slot >= r.materials.length()) {
      report.problem("parts/" + std::to_string(i) + "/slot",
                     "slot " + std::to_string(slot) + " is not one of the " +
                         std::to_string(r.materials.length()) + " materials");
    }
  }
});

}  // namespace hollyfen
