/*
 * Compares the buy button's state with the note's in each late_update.
 */
#include "game/wardrobe/shop_notice.h"

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ShopNotice, BuyButton, Note);
HOLLYFEN_REQUIRED(ShopNotice, BuyButton, Note);

void ShopNotice::late_update() {
  const bool refused = BuyButton->object().active_in_hierarchy() && !BuyButton->interactable;
  // Compared first, so set_active runs just when the state changes.
  if (Note->active_self() != refused) Note->set_active(refused);
}

}  // namespace hollyfen
