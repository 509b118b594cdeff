/*
 * Turns the trigger callbacks of its object into log lines that name both objects, with the line
 * for staying behind logStay.
 */
#include "platform/physics/trigger_log.h"

#include "platform/data/reflect.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

void TriggerLog::on_trigger_enter(Collider& other) {
  log().infof("{}: {} entered", object().name(), other.object().name());
}
// Would write a line on every step of a contact, so it is silent unless logStay is set.
void TriggerLog::on_trigger_stay(Collider& other) {
  if (logStay) log().infof("{}: {} inside", object().name(), other.object().name());
}
void TriggerLog::on_trigger_exit(Collider& other) {
  log().infof("{}: {} left", object().name(), other.object().name());
}

extern const bool trigger_log_registered;
const bool trigger_log_registered = register_component<TriggerLog>(
    "TriggerLog", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, TriggerLog, logStay)});

}  // namespace hollyfen
