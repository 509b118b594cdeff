#include "game/characters/member_markers.h"

#include "game/core/game_manager.h"

namespace hollyfen {

void MemberMarkers::start() { GM = find<GameManager>(); }

void MemberMarkers::update() {
  if (AssignPositions) return;
  // Marked first: a level without a record (or a member missing) is one logged fault, not a
  // fault every frame that would also pin the members already handled to their markers.
  AssignPositions = true;
  SonPositionAssign();
  DaughterPositionAssign();
  FatherPositionAssign();
  MotherPositionAssign();
}

OtherPos& MemberMarkers::record() { return otherPositions[GM->Level]; }

void MemberMarkers::assign_if_marked(const Ref<SceneObject>& member,
                                     const Ref<SceneObject>& marker) {
  if (marker) assign(member, marker);  // an empty marker leaves this member alone in this level
}

void MemberMarkers::SonPositionAssign() { assign_if_marked(GM->Son, record().SonPosition); }
void MemberMarkers::DaughterPositionAssign() {
  assign_if_marked(GM->Daughter, record().DaughterPosition);
}
void MemberMarkers::FatherPositionAssign() { assign_if_marked(GM->Father, record().DadPosition); }
void MemberMarkers::MotherPositionAssign() { assign_if_marked(GM->Mother, record().MomPosition); }

}  // namespace hollyfen
