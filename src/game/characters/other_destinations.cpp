#include "game/characters/other_destinations.h"

#include "game/characters/nav_mesh_test.h"
#include "game/characters/required_component.h"
#include "game/core/game_manager.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(OtherDestinations, otherPositions, GM, AssignPositions);
HOLLYFEN_OPERATIONS(OtherDestinations, SonPositionAssign, DaughterPositionAssign,
                    FatherPositionAssign, MotherPositionAssign);
HOLLYFEN_LINT(OtherDestinations, [](const OtherDestinations& o, LintReport& r) {
  lint_level_records(o, o.otherPositions, r);
});

void OtherDestinations::start() { GM = find<GameManager>(); }

void OtherDestinations::update() {
  if (AssignPositions) return;
  // Marked first: a level without a record (or a member missing) is one logged fault, not a
  // fault every frame.
  AssignPositions = true;
  SonPositionAssign();
  DaughterPositionAssign();
  FatherPositionAssign();
  MotherPositionAssign();
}

OtherPos& OtherDestinations::record() { return otherPositions[GM->Level]; }

void OtherDestinations::send(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) {
  if (!marker) return;  // this member is left alone in this level
  member->set_tag("OtherPlayers");
  member->set_active(true);
  required_component<NavMeshTest>(member).set_enabled(true);
  required_component<NavAgent>(member).set_enabled(true);
  required_component<NavMeshTest>(member).Destination = marker->transform();
}

void OtherDestinations::SonPositionAssign() { send(GM->Son, record().SonPosition); }
void OtherDestinations::DaughterPositionAssign() { send(GM->Daughter, record().DaughterPosition); }
void OtherDestinations::FatherPositionAssign() { send(GM->Father, record().DadPosition); }
void OtherDestinations::MotherPositionAssign() { send(GM->Mother, record().MomPosition); }

}  // namespace hollyfen
