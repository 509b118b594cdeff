#pragma once
// Puts the family members on their start markers of the played level, once, in the first
// frame of play.

#include "game/characters/member_markers.h"

namespace hollyfen {

class OtherPositions : public MemberMarkers {
 protected:
  void assign(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) override;
};

}  // namespace hollyfen
