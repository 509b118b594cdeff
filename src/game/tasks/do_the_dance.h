#pragma once
// A dance of five figures: one dance button at a time; each press makes the player and the
// family members present dance the next figure together, the next button comes 4 s later,
// and the fifth figure wins the level.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class DoTheDance : public Behaviour {
 public:
  Ref<GameManager> GM;
  List<AnimationClip> Anims;            // the figures, one per button, at least five
  List<Ref<SceneObject>> DanceButtons;  // one per figure, at least five
  List<Ref<SceneObject>> OtherPlayers;  // family members who dance along
  Ref<SceneObject> Player;
  int count = 0;  // the current figure

  void start() override;

  void Dance();

 private:
  Routine Begin();
  Routine Figure();
};

}  // namespace hollyfen
