#pragma once
// The trigger volume over the father's kicking spot. When the player walks in, the football
// camera and controls take over for good; while the ball lies in the volume (at the father's
// feet) the pass buttons and the instruction of whose turn it is are shown.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class FootBall;
class GameManager;

class PlayGame : public Behaviour {
 public:
  Ref<SceneObject> Controls;  // pass buttons and instruction
  Ref<GameManager> GM;
  Ref<FootBall> ft;
  Ref<SceneObject> SceneCam;  // the football camera

  void start() override;
  void update() override;
  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

  [[nodiscard]] bool player_in() const { return playerIn; }
  [[nodiscard]] bool ball_in() const { return ballIn; }

 private:
  bool playerIn = false;
  bool ballIn = false;
};

}  // namespace hollyfen
