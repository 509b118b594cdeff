#pragma once
// One level's markers for the four family members: where each starts, or where each walks
// first. An empty marker leaves that member alone in that level.

#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;
class LintReport;
class Component;

struct OtherPos {
  Ref<SceneObject> SonPosition;
  Ref<SceneObject> DaughterPosition;
  Ref<SceneObject> MomPosition;
  Ref<SceneObject> DadPosition;
};

// The lint rule of both per-level lists: a record for every level in which `owner` is present
// (the level of the zone it sits in, else every level of the scene's game manager).
void lint_level_records(const Component& owner, const List<OtherPos>& records, LintReport& report);

}  // namespace hollyfen
