/*
 * Registers the component with its one field, adding no behaviour.
 */
#include "game/core/reference.h"

#include "game/core/game_manager.h"
#include "platform/data/reflect.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Reference, GM);

}  // namespace hollyfen
