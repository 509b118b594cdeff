/*
 * Writes its text at start, then waits for a collider tagged as the player. Reaching it switches
 * the listed objects, destroys the checkpoint's object and passes nextCheckpoint on: activated
 * here, or stored in the car's temp when NoPoint is set.
 */
#include "game/core/checkpoint.h"

#include "game/car/car_player.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Checkpoint, nextCheckpoint, NoPoint, GM, EnableObjects, DisableObjects,
                   statement);
HOLLYFEN_REQUIRED(Checkpoint, nextCheckpoint);
HOLLYFEN_OPERATIONS(Checkpoint, Enables, Disables);

void Checkpoint::start() {
  GM = find<GameManager>();
  // Without a text the line keeps what she is on her way to do.
  if (!statement.empty()) GM->LevelInfoText->text = statement;
}

void Checkpoint::Enables() {
  for (Ref<SceneObject>& o : EnableObjects) o->set_active(true);
}

void Checkpoint::Disables() {
  for (Ref<SceneObject>& o : DisableObjects) o->set_active(false);
}

void Checkpoint::on_trigger_enter(Collider& other) {
  if (!other.object().compare_tag(tags::Player)) return;
  // Enabling comes first, so an object that is in both lists ends up inactive.
  Enables();
  Disables();
  destroy(object());
  if (!NoPoint) {
    nextCheckpoint->set_active(true);
  } else {
    CarPlayer* car = GM->Car->get_component<CarPlayer>();
    if (!car) throw MissingReference("CarPlayer");
    car->temp = nextCheckpoint;
  }
}

}  // namespace hollyfen
