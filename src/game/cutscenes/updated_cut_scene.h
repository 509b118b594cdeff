#pragma once
// A cut scene with one camera of its own that glides towards a goal point while it keeps
// facing a subject. Otherwise it runs like the multi-camera scene: once active it takes the
// view, switches its start lists, plays for SceneTime + 4 s and, under a fade, hands over to
// the next scene of a chain or gives the screen back (with the level's instruction when it
// opens the level). As a mid-level scene it hides the play interface while it runs and shows
// it again at its end. A chain's skip jumps to the lists of this kind of scene.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Button;
class GameManager;

class UpdatedCutScene : public Behaviour {
 public:
  Ref<GameManager> GM;
  Ref<SceneObject> Camera;        // the scene's own camera; it glides and looks
  Ref<SceneObject> FinalPoint;    // where the camera glides to
  Ref<SceneObject> CameraLookAt;  // optional: what the camera keeps facing
  float SceneTime = 0.0f;         // glide time constant, seconds; the scene lasts SceneTime + 4 s
  bool MergeScene = false;        // chain: at the end, MergedScene takes over
  Ref<SceneObject> MergedScene;
  Ref<SceneObject> LastScene;     // optional: the chain's last scene, for skipping
  bool StartSceneInstruction = false;  // opening scene: at the end, the level's instruction
  bool MiddleScene = false;       // mid-level scene: no skip button, play interface hidden
  bool CarCam = false;            // at the end the car camera comes back
  bool PersonCam = false;         // at the end the main camera comes back
  List<Ref<SceneObject>> EnableSt;
  List<Ref<SceneObject>> DisableSt;
  List<Ref<SceneObject>> EnableEnd;
  List<Ref<SceneObject>> DisableEnd;
  Ref<Button> skip;               // the shared skip button, taken at start

  void start() override;
  void update() override;
  void dump_state(nlohmann::json& out) const override;

  void EnableStart();
  void DisableStart();
  void EnableLast();
  void DisableLast();
  void SkipAllScenes();

 private:
  Routine SceneRoutine();
  Routine SkipRoutine();

  bool SKIP = false;  // the scene is being skipped: the camera stops gliding
};

}  // namespace hollyfen
