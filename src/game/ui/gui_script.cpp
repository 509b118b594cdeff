/*
 * Writes a log line when a 2D collider tagged "Btn" enters the area, and does nothing else.
 */
#include "game/ui/gui_script.h"

#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(GUIScript, tirgger);

void GUIScript::on_trigger_enter_2d(Collider2D& other) {
  if (other.object().tag() == "Btn") log().info("Working");
}

}  // namespace hollyfen
