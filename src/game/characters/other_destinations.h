#pragma once
// Sends the family members walking to their first destinations of the played level, once,
// in the first frame of play.

#include "game/characters/other_pos.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class OtherDestinations : public Behaviour {
 public:
  List<OtherPos> otherPositions;  // one record per level, index = level number
  Ref<GameManager> GM;
  bool AssignPositions = false;   // the one assignment has been made

  void start() override;
  void update() override;

  void SonPositionAssign();
  void DaughterPositionAssign();
  void FatherPositionAssign();
  void MotherPositionAssign();

 private:
  void send(const Ref<SceneObject>& member, const Ref<SceneObject>& marker);
  [[nodiscard]] OtherPos& record();
};

}  // namespace hollyfen
