#pragma once
// What the two timed cut scenes ask of the scene, checked by `hollyfen lint`: a scene that
// gives no camera back, gives two, or has no way to end would leave the player looking at a
// cut scene for ever (or start the instruction twice).

#include "platform/data/lint_report.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

class UpdatedCutScene;

// `last_scene_ok`: whether the object in LastScene (if any) carries an UpdatedCutScene.
template <class Scene>
void check_cut_scene(const Scene& s, bool last_scene_ok, LintReport& r) {
  if (s.PersonCam == s.CarCam) {
    r.problem(s.PersonCam ? "CarCam" : "PersonCam",
              s.PersonCam
                  ? "set only one of PersonCam and CarCam: the scene gives one camera back"
                  : "set PersonCam or CarCam: the scene must give a camera back at its end");
  }
  if (!s.MergeScene && !s.StartSceneInstruction && !s.MiddleScene) {
    r.problem("MiddleScene",
              "the scene has no end mode (MergeScene, StartSceneInstruction or MiddleScene) and "
              "would never leave");
  }
  if (s.MergeScene && !s.MergedScene) {
    r.problem("MergedScene", "MergeScene is set but there is no scene to hand over to");
  }
  if (!last_scene_ok) {
    r.problem("LastScene",
              "the chain's last scene needs an UpdatedCutScene (skipping switches its lists)");
  }
}

}  // namespace hollyfen
