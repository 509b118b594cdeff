/*
 * Checks scene content by counting: talks that tasks open against the talks their zone holds, and
 * walkers against the zone's Models slots. The first check starts at the zone and searches
 * downwards, the second starts at a task and climbs to its zone. Both only report and change
 * nothing in the scene.
 */
#include "game/tasks/zone_talks.h"

#include <string>

#include "game/core/level_enbales_disables.h"
#include "game/tasks/kitchen_task.h"
#include "game/tasks/perform_task.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_LINT(LevelEnbalesDisables, [](const LevelEnbalesDisables& zone, LintReport& report) {
  const int opened = talks_opened_in(zone.object());
  // Only a shortage is reported: three opening tasks with two talks fail, while spare talks pass.
  if (zone.talk.length() < opened) {
    report.problem("talk", std::to_string(opened) +
                               " task(s) of this zone open a talk but it holds " +
                               std::to_string(zone.talk.length()));
  }
});

const LevelEnbalesDisables* enclosing_zone(const SceneObject& object) {
  // The climb starts at the object itself and stops at the first zone, so an inner zone hides an
  // outer one.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* zone = t->object().get_component<LevelEnbalesDisables>()) return zone;
  }
  return nullptr;
}

int talks_opened_in(const SceneObject& zone_object) {
  int opened = 0;
  for (const PerformTask* task : zone_object.get_components_in_children<PerformTask>(true)) {
    // A task without a Dialogue opens no talk and needs no entry.
    if (task->Dialogue) ++opened;
  }
  for (const KitchenTask* task : zone_object.get_components_in_children<KitchenTask>(true)) {
    if (task->Dialogue) ++opened;
  }
  return opened;
}

void check_models_slots(const SceneObject& task_object, int walkers, LintReport& report) {
  // A task outside every zone may run in any level; which zone's list it fills is not known
  // from the scene, so only tasks inside a zone are checked.
  const LevelEnbalesDisables* zone = enclosing_zone(task_object);
  if (!zone || zone->Models.length() >= walkers) return;
  report.problem("WalkModels", std::to_string(walkers) + " walkers but the zone " +
                                   zone->object().path() + " has only " +
                                   std::to_string(zone->Models.length()) + " Models slots");
}

}  // namespace hollyfen
