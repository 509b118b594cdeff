/*
 * Registers the multi-camera scene's fields, operations and lint rule; its running behaviour is
 * inherited from TimedCutScene.
 */
#include "game/cutscenes/multiple_cams_scene.h"

#include "game/core/game_manager.h"
#include "game/cutscenes/cut_scene_rules.h"
#include "game/cutscenes/updated_cut_scene.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(MultipleCamsScene, GM, SceneTime, MergeScene, MergedScene, LastScene,
                   StartSceneInstruction, MiddleScene, CarCam, PersonCam, EnableSt, DisableSt,
                   EnableEnd, DisableEnd, skip);
HOLLYFEN_OPERATIONS(MultipleCamsScene, EnableStart, DisableStart, EnableLast, DisableLast,
                    SkipAllScenes);
// An empty LastScene passes, since a skip then uses this scene's own end lists; a set one must
// carry the component that SkipRoutine fetches from it.
HOLLYFEN_LINT(MultipleCamsScene, [](const MultipleCamsScene& s, LintReport& r) {
  const SceneObject* last = s.LastScene.try_get();
  check_cut_scene(s, !last || last->get_component<UpdatedCutScene>(), r);
});

}  // namespace hollyfen
