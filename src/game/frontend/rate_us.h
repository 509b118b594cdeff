#pragma once
// The five-star rating prompt of the gameplay scene, opened instead of the success sequence on
// every fifth level while the game is unrated. More than three stars open the store page;
// every way out continues with the level's success sequence. Sits on the panel's object, which
// carries the panel's animation controller.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AnimationController;
class Button;
class GameManager;

class RateUs : public Behaviour {
 public:
  Ref<Button> Submit_Btn;
  List<Ref<SceneObject>> Stars;  // the five filled stars, first star first
  int Rating = 0;                // stars picked
  Ref<SceneObject> star_Panel;
  Ref<SceneObject> feedback_Panel;  // the thank-you part, inactive at first
  Ref<AnimationController> MyAnim;  // the panel's own controller, taken before the first frame
  Ref<GameManager> GM;

  void start() override;

  void PickStar(int value);
  void SubmitRating();
  void Later();
  void RatingDone();
};

}  // namespace hollyfen
