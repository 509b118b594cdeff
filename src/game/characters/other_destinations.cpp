/*
 * Supplies the per-member step of MemberMarkers: the member is activated, its steering and agent
 * are switched on, and its NavMeshTest is aimed at the marker, which it then follows every frame.
 */
#include "game/characters/other_destinations.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"  // complete for the GM field's registration
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_MEMBER_MARKERS(OtherDestinations);

void OtherDestinations::assign(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) {
  // HideMe acts only on this tag, so it lets the member vanish on entering such a volume.
  member->set_tag(tags::OtherPlayers);
  member->set_active(true);
  required_component<NavMeshTest>(member).set_enabled(true);
  required_component<NavAgent>(member).set_enabled(true);
  required_component<NavMeshTest>(member).Destination = marker->transform();
}

}  // namespace hollyfen
