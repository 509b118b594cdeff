#pragma once
// Sends the family members walking to their first destinations of the played level, once,
// in the first frame of play.

#include "game/characters/member_markers.h"

namespace hollyfen {

class OtherDestinations : public MemberMarkers {
 protected:
  void assign(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) override;
};

}  // namespace hollyfen
