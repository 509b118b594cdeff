#include "game/characters/other_positions.h"

#include "game/core/game_manager.h"
#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(OtherPositions, otherPositions, GM, AssignPositions);
HOLLYFEN_OPERATIONS(OtherPositions, SonPositionAssign, DaughterPositionAssign,
                    FatherPositionAssign, MotherPositionAssign);
HOLLYFEN_LINT(OtherPositions, [](const OtherPositions& o, LintReport& r) {
  lint_level_records(o, o.otherPositions, r);
});

void OtherPositions::start() { GM = find<GameManager>(); }

void OtherPositions::update() {
  if (AssignPositions) return;
  // Marked first: a level without a record (or a member missing) is one logged fault, not a
  // fault every frame that would also pin the members already placed to their markers.
  AssignPositions = true;
  SonPositionAssign();
  DaughterPositionAssign();
  FatherPositionAssign();
  MotherPositionAssign();
}

OtherPos& OtherPositions::record() { return otherPositions[GM->Level]; }

void OtherPositions::place(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) {
  if (!marker) return;  // this member is left where the scene put it
  member->set_active(true);
  member->transform().set_position(marker->transform().position());
  member->transform().set_rotation(marker->transform().rotation());
}

void OtherPositions::SonPositionAssign() { place(GM->Son, record().SonPosition); }
void OtherPositions::DaughterPositionAssign() { place(GM->Daughter, record().DaughterPosition); }
void OtherPositions::FatherPositionAssign() { place(GM->Father, record().DadPosition); }
void OtherPositions::MotherPositionAssign() { place(GM->Mother, record().MomPosition); }

}  // namespace hollyfen
