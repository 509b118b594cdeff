#include "game/characters/other_pos.h"

#include <string>

#include "game/core/game_manager.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_RECORD(OtherPos, SonPosition, DaughterPosition, MomPosition, DadPosition);

void lint_level_records(const Component& owner, const List<OtherPos>& records, LintReport& report) {
  const GameManager* gm = owner.scene().find<GameManager>(true);
  if (!gm) return;  // outside a gameplay scene there are no levels to cover
  // Inside a level zone the component only exists in that level.
  int needed = gm->LevelZones.length();
  for (const Transform* t = &owner.object().transform(); t; t = t->parent()) {
    for (int level = 0; level < gm->LevelZones.length(); ++level) {
      if (gm->LevelZones[level] == &t->object()) needed = level + 1;
    }
  }
  if (records.length() < needed) {
    report.problem("otherPositions", "holds " + std::to_string(records.length()) +
                                         " level records, needs " + std::to_string(needed));
  }
}

}  // namespace hollyfen
