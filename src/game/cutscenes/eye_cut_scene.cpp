/*
 * Plays the blink as a small state machine on two flags that the frame update polls. While fillUp
 * holds, both fill amounts rise; the first frame that finds lid 0 full starts the text routine,
 * which clears fillUp, times the line and finally sets FillDown. The update then empties the lids
 * and switches the object off.
 */
#include "game/cutscenes/eye_cut_scene.h"

#include <nlohmann/json.hpp>

#include "platform/data/lint_report.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(EyeCutScene, Fill_Images, SceneText, TextTime, Statement);
HOLLYFEN_REQUIRED(EyeCutScene, SceneText);
HOLLYFEN_LINT(EyeCutScene, [](const EyeCutScene& e, LintReport& r) {
  if (e.Fill_Images.size() < 2) {
    r.problem("Fill_Images", "the eye-blink overlay needs two eyelid images");
    // The loop below indexes entries 0 and 1, so a shorter list must stop here.
    return;
  }
  for (size_t i = 0; i < 2; ++i) {
    if (!e.Fill_Images[static_cast<long long>(i)]) {
      r.problem("Fill_Images/" + std::to_string(i), "eyelid image is not set");
    }
  }
});

namespace {
// Fill amount per second of game time: the lids close (or open) in about 1.7 s.
constexpr float kLidSpeed = 0.6f;
}  // namespace

void EyeCutScene::start() {
  SceneText->object().set_active(false);
  fillUp = true;
  Fill_Images[0]->fillAmount = 0.0f;
  Fill_Images[1]->fillAmount = 0.0f;
}

void EyeCutScene::update() {
  if (fillUp) {
    if (Fill_Images[0]->fillAmount < 1.0f) {
      const float step = kLidSpeed * time().delta_time();
      Fill_Images[0]->fillAmount += step;
      Fill_Images[1]->fillAmount += step;
    } else {
      start_routine(TextRoutine());
    }
  }
  if (FillDown) {
    if (Fill_Images[0]->fillAmount > 0.0f) {
      const float step = kLidSpeed * time().delta_time();
      Fill_Images[0]->fillAmount -= step;
      Fill_Images[1]->fillAmount -= step;
    } else {
      FillDown = false;
      object().set_active(false);
    }
  }
}

// With TextTime 3 the whole blink takes about 8.4 s: 1.7 s closing, 1 s closed, 3 s of text, 1 s
// closed, 1.7 s opening.
Routine EyeCutScene::TextRoutine() {
  fillUp = false;  // runs before the first wait, so the routine starts once
  co_await wait(1.0f);
  SceneText->object().set_active(true);
  SceneText->text = Statement;
  co_await wait(TextTime);
  SceneText->object().set_active(false);
  co_await wait(1.0f);
  FillDown = true;
}

void EyeCutScene::dump_state(nlohmann::json& out) const {
  out["fillUp"] = fillUp;
  out["FillDown"] = FillDown;
}

}  // namespace hollyfen
