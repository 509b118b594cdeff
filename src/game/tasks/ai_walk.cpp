/*
 * Makes the walker's two fields known to reflection; there is no behaviour here.
 */
#include "game/tasks/ai_walk.h"

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_RECORD(AIWalk, Model, Destination);

}  // namespace hollyfen
