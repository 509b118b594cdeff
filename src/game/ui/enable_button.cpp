/*
 * Registers the component and its one field with reflection.
 */
#include "game/ui/enable_button.h"

#include "platform/data/reflect.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(EnableButton, enable);

}  // namespace hollyfen
