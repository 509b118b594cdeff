/*
 * Turns a trigger crossing by the tagged player into a level win. The crossing switches the
 * interface off at once, while the Win routine waits WinDelay before it completes the level and
 * then destroys the finish line.
 */
#include "game/core/level_finisher.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(LevelFinisher, WinDelay, GM, CarFinish, statement);
HOLLYFEN_LINT(LevelFinisher, [](const LevelFinisher& f, LintReport& r) {
  if (f.WinDelay < 0.0f) r.problem("WinDelay", "a finish line cannot win before it is reached");
});

void LevelFinisher::start() {
  GM = find<GameManager>();
  // A step that ends at a finish line otherwise leaves its own, finished task on the line.
  if (!statement.empty()) GM->LevelInfoText->text = statement;
}

void LevelFinisher::on_trigger_enter(Collider& other) {
  // The driven car carries this tag too, so one test covers both ways of finishing; CarFinish
  // decides whether the car is braked.
  if (!other.object().compare_tag(tags::Player)) return;
  if (CarFinish) {
    required_component<RigidBody>(GM->Car).drag = 6.0f;
    GM->VehicleCanvas->set_enabled(false);
  }
  GM->GuiOff();
  start_routine(Win());
}

Routine LevelFinisher::Win() {
  co_await wait(WinDelay);
  GM->LevelComplete();
  destroy(object());
}

}  // namespace hollyfen
