#pragma once
// A cut scene with one camera of its own that glides towards a goal point while it keeps
// facing a subject. Otherwise it runs like the multi-camera scene: once active it takes the
// view, switches its start lists, plays for SceneTime + 4 s and, under a fade, hands over to
// the next scene of a chain or gives the screen back (with the level's instruction when it
// opens the level). As a mid-level scene it hides the play interface while it runs and shows
// it again at its end. A chain's skip jumps to the lists of this kind of scene.

#include "game/cutscenes/timed_cut_scene.h"

namespace hollyfen {

class UpdatedCutScene : public TimedCutScene {
 public:
  Ref<SceneObject> Camera;        // the scene's own camera; it glides and looks
  Ref<SceneObject> FinalPoint;    // where the camera glides to
  Ref<SceneObject> CameraLookAt;  // optional: what the camera keeps facing

  UpdatedCutScene() : TimedCutScene("UpdatedCutScene") {}

  void update() override;

 protected:
  void middle_scene_started() override;
  void middle_scene_ended() override;
  void own_camera_off() override;
};

}  // namespace hollyfen
