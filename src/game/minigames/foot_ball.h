#pragma once
// The ball of the passing game: the father kicks it by physics to the child whose turn it is,
// the child kicks it back and it is put back on its spot. Six passes in a fixed order of
// receivers; the son's button on a daughter's turn loses the level, the daughter's button for
// the sixth pass wins it.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;
class Text;

class FootBall : public Behaviour {
 public:
  Ref<SceneObject> Daughter;  // carries an animation controller
  Ref<SceneObject> Son;       // carries an animation controller
  Ref<SceneObject> Player;    // the father, who kicks
  AnimationClip kick;         // its name is the kick state all three play
  Ref<GameManager> GM;
  Ref<Text> Ins;                     // the instruction line
  int count = 0;                     // passes completed
  List<Ref<SceneObject>> myButtons;  // the two pass buttons (0 and 1)
  Ref<SceneObject> Myparticle;       // where the ball is put back after each pass
  Ref<SceneObject> Left;             // cue on the daughter's turns
  Ref<SceneObject> Right;            // cue on the son's turns
  Ref<SceneObject> PlayerPosition;   // the father's kicking spot

  void start() override;

  void FatherToDaughter();
  void FatherToSon();

  // The receiver of pass number `passes`: the daughter for 0, 3 and 5, the son otherwise.
  [[nodiscard]] static bool daughter_turn(int passes);
  [[nodiscard]] bool daughter_turn() const { return daughter_turn(count); }

  // The level has been won or lost through the game: no further pass is taken, and a ball
  // that rolls off afterwards changes nothing.
  [[nodiscard]] bool over() const { return over_; }
  void set_over() { over_ = true; }

 private:
  Routine ToDaughter();
  Routine ToSon();
  void set_buttons_interactable(bool on);
  void face(SceneObject& target);
  void push(float forward, float side, float up);  // world axes: +Z forward, +X right
  void set_kinematic(bool on);
  void play_kick(SceneObject& kicker);
  void put_back();

  bool over_ = false;
};

}  // namespace hollyfen
