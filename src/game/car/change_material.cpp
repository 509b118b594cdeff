/*
 * Repaints by taking the mesh's material list, replacing the entry at MeshIndex and assigning the
 * whole list back; nothing here restores the old material when the object leaves.
 */
#include "game/car/change_material.h"

#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ChangeMaterial, Character, Body, MeshIndex, mat);
HOLLYFEN_REQUIRED(ChangeMaterial, Character, Body, mat);

void ChangeMaterial::on_trigger_enter(Collider& other) {
  if (&other.object() != Character.try_get()) return;
  List<Material> materials = Body->materials;
  materials[MeshIndex] = mat;
  Body->materials = materials;
}

}  // namespace hollyfen
