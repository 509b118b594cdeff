#pragma once
// What OtherPositions and OtherDestinations share: a record of four markers per level, and one
// pass in the first frame of play that hands each family member whose marker is set in the
// played level's record to `assign` (which places the member, or sends it walking).

#include "game/characters/other_pos.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class MemberMarkers : public Behaviour {
 public:
  List<OtherPos> otherPositions;  // one record per level, index = level number
  Ref<GameManager> GM;
  bool AssignPositions = false;  // the one assignment has been made

  void start() override;
  void update() override;

  void SonPositionAssign();
  void DaughterPositionAssign();
  void FatherPositionAssign();
  void MotherPositionAssign();

 protected:
  // Called only with a marker that is set.
  virtual void assign(const Ref<SceneObject>& member, const Ref<SceneObject>& marker) = 0;

 private:
  void assign_if_marked(const Ref<SceneObject>& member, const Ref<SceneObject>& marker);
  [[nodiscard]] OtherPos& record();
};

}  // namespace hollyfen

// The fields, operations and lint both kinds of marker pass register (in the kind's own file,
// with GameManager and the reflection header included there).
#define HOLLYFEN_MEMBER_MARKERS(cls)                                                        \
  HOLLYFEN_COMPONENT(cls, otherPositions, GM, AssignPositions);                             \
  HOLLYFEN_OPERATIONS(cls, SonPositionAssign, DaughterPositionAssign, FatherPositionAssign, \
                      MotherPositionAssign);                                                \
  HOLLYFEN_LINT(cls,                                                                        \
                [](const cls& o, LintReport& r) { lint_level_records(o, o.otherPositions, r); })
