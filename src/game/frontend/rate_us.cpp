/*
 * Runs the star panel from the first pick to closing. Start locks the submit button and hides the
 * stars; PickStar unlocks it and may run again to change the pick, and SubmitRating acts on the
 * last pick and swaps in the feedback part. Later and RatingDone hide the panel and hand control
 * back to GM.
 */
#include "game/frontend/rate_us.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(RateUs, Submit_Btn, Stars, Rating, star_Panel, feedback_Panel, MyAnim, GM);
HOLLYFEN_OPERATIONS(RateUs, PickStar, SubmitRating, Later, RatingDone);
HOLLYFEN_REQUIRED(RateUs, Submit_Btn, star_Panel, feedback_Panel, GM);
HOLLYFEN_LINT(RateUs, [](const RateUs& r, LintReport& report) {
  if (r.Stars.size() != 5) {
    report.problem("Stars",
                   "the rating panel needs five stars, found " + std::to_string(r.Stars.size()));
  }
  if (!r.get_component<AnimationController>()) {
    report.problem("", "the rating panel needs an AnimationController on its own object");
  }
});

void RateUs::start() {
  MyAnim = get_component<AnimationController>();
  Submit_Btn->interactable = false;
  for (auto& star : Stars) star->set_active(false);
}

void RateUs::PickStar(int value) {
  MyAnim->play("StopRateUs");
  Submit_Btn->interactable = true;
  Rating = value;
  // Clearing first lets a lower pick replace a higher one: after 5, a pick of 2 leaves just
  // Stars[0] and Stars[1] lit. value must not exceed the number of Stars.
  for (auto& star : Stars) star->set_active(false);
  for (int i = 0; i < value; ++i) Stars[i]->set_active(true);
}

void RateUs::SubmitRating() {
  if (Rating > 3) GM->rateUs();
  star_Panel->set_active(false);
  feedback_Panel->set_active(true);
  // Stored whatever the pick was, while Later leaves the flag alone.
  prefs().set_int(keys::Rated, 1);
}

void RateUs::Later() {
  object().set_active(false);
  GM->Success();
}

void RateUs::RatingDone() {
  object().set_active(false);
  GM->Success();
}

}  // namespace hollyfen
