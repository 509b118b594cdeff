#pragma once
// A cut scene of several cameras: once active (an opening scene from the level zone, a later
// one from a step), it takes the view from the game's cameras, switches its own cameras,
// actors and props on, lets them play for SceneTime + 4 s and then, under a fade, hands over
// to the next scene of a chain or gives the screen back (starting the level's instruction when
// it opens the level). What its cameras and actors do meanwhile belongs to those objects. An
// opening scene shows the shared skip button, which jumps straight to the end of the chain.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Button;
class GameManager;

class MultipleCamsScene : public Behaviour {
 public:
  Ref<GameManager> GM;
  float SceneTime = 0.0f;          // seconds; the scene ends SceneTime + 4 s after it starts
  bool MergeScene = false;         // chain: at the end, MergedScene takes over
  Ref<SceneObject> MergedScene;    // the next cut scene of the chain
  Ref<SceneObject> LastScene;      // optional: the chain's last scene (an UpdatedCutScene), for skipping
  bool StartSceneInstruction = false;  // opening scene: at the end, the level's instruction
  bool MiddleScene = false;        // mid-level scene: no skip button, no instruction
  bool CarCam = false;             // at the end the car camera comes back
  bool PersonCam = false;          // at the end the main camera comes back
  List<Ref<SceneObject>> EnableSt;    // on when the scene starts (its cameras, actors, props)
  List<Ref<SceneObject>> DisableSt;   // off when the scene starts
  List<Ref<SceneObject>> EnableEnd;   // on when the scene ends
  List<Ref<SceneObject>> DisableEnd;  // off when the scene ends (its cameras and props)
  Ref<Button> skip;                // the shared skip button, taken at start

  void start() override;
  void dump_state(nlohmann::json& out) const override;

  void EnableStart();
  void DisableStart();
  void EnableLast();
  void DisableLast();
  void SkipAllScenes();

 private:
  Routine SceneRoutine();
  Routine SkipRoutine();

  bool SKIP = false;  // the scene is being skipped
};

}  // namespace hollyfen
