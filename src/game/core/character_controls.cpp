/*
 * Finds the GameManager once at start and uses it to show the pop-up canvas; it neither picks a
 * panel nor stops time.
 */
#include "game/core/character_controls.h"

#include "game/core/game_manager.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CharacterControls, Setting, AllControls, Controls, GM, value);
HOLLYFEN_OPERATIONS(CharacterControls, SettingPopUp);

void CharacterControls::start() { GM = find<GameManager>(); }

void CharacterControls::SettingPopUp() { GM->PopupCanvas->object().set_active(true); }

}  // namespace hollyfen
