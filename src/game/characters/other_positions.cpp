/*
 * Supplies the per-member step of MemberMarkers: activates the member and copies the marker's
 * position and rotation once, so moving the marker afterwards does not move the member.
 */
#include "game/characters/other_positions.h"

#include "game/core/game_manager.h"  // complete for the GM field's registration
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_MEMBER_MARKERS(OtherPositions);

void OtherPositions::assign(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) {
  member->set_active(true);
  member->transform().set_position(marker->transform().position());
  member->transform().set_rotation(marker->transform().rotation());
}

}  // namespace hollyfen
