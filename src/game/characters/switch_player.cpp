#include "game/characters/switch_player.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

// The enumeration is nested in the class; the registration needs a plain name for it.
using SwitchPlayerItemType = SwitchPlayer::ItemType;
HOLLYFEN_ENUM(SwitchPlayerItemType, Mother, Father, Son, Daughter);
HOLLYFEN_COMPONENT(SwitchPlayer, GM, NextDestination, EnableObjects, DisableObject, PurchaseType,
                   statement);
HOLLYFEN_OPERATIONS(SwitchPlayer, Enable, Disable);

void SwitchPlayer::start() {
  GM = find<GameManager>();
  // The hand-over is a step of its own: say where to go for it.
  if (!statement.empty()) GM->LevelInfoText->text = statement;
}

void SwitchPlayer::on_trigger_enter(Collider& other) {
  if (!other.object().compare_tag(tags::Player)) return;
  start_routine(SwitchingPlayer());
}

void SwitchPlayer::Enable() {
  for (Ref<SceneObject>& o : EnableObjects) o->set_active(true);
}

void SwitchPlayer::Disable() {
  for (Ref<SceneObject>& o : DisableObject) o->set_active(false);
}

Routine SwitchPlayer::SwitchingPlayer() {
  // Nobody is playable while the screen fades.
  GM->CharacterControlsOff();
  GM->GuiOff();
  GM->AllPlayersControlsOff();
  co_await wait(1.0f);

  GM->ImageFade();
  co_await wait(1.0f);

  Enable();
  Disable();
  switch (PurchaseType) {
    case ItemType::Mother: GM->MotherPlayer(); break;
    case ItemType::Father: GM->FatherPlayer(); break;
    case ItemType::Son: GM->SonPlayer(); break;
    case ItemType::Daughter: GM->DaughterPlayer(); break;
  }

  // Without a next destination another component of the level brings the controls back.
  if (NextDestination) {
    NextDestination->set_active(true);
    GM->CharacterControls();
    GM->GuiOn();
  }
  destroy(object());
}

}  // namespace hollyfen
