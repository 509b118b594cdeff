#pragma once
// Content checks that tie task triggers to the level zone they sit in: a zone must hold a talk
// for every task of it that opens one, and a task that hands walkers to the zone's talk needs
// as many Models slots there as it has walkers.

namespace hollyfen {

class LevelEnbalesDisables;
class LintReport;
class SceneObject;

// The level zone an object belongs to: the nearest object at or above it that carries one.
[[nodiscard]] const LevelEnbalesDisables* enclosing_zone(const SceneObject& object);

// How many task triggers at or below `zone_object` (inactive ones too) open a talk.
[[nodiscard]] int talks_opened_in(const SceneObject& zone_object);

// Reports on the task's "WalkModels" when its zone has fewer Models slots than `walkers`.
void check_models_slots(const SceneObject& task_object, int walkers, LintReport& report);

}  // namespace hollyfen
