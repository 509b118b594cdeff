#pragma once
// What the two timed cut scenes (several cameras, or one gliding camera) share: once active a
// scene takes the view from the game's cameras, switches its start lists, plays for
// SceneTime + 4 s and then, under a fade, hands over to the next scene of a chain or gives the
// screen back (starting the level's instruction when it opens the level). An opening scene
// shows the shared skip button, which jumps straight to the end of the chain.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Button;
class GameManager;

class TimedCutScene : public Behaviour {
 public:
  Ref<GameManager> GM;
  float SceneTime = 0.0f;        // seconds; the scene ends SceneTime + 4 s after it starts
  bool MergeScene = false;       // chain: at the end, MergedScene takes over
  Ref<SceneObject> MergedScene;  // the next cut scene of the chain
  Ref<SceneObject>
      LastScene;  // optional: the chain's last scene (an UpdatedCutScene), for skipping
  bool StartSceneInstruction = false;  // opening scene: at the end, the level's instruction
  bool MiddleScene = false;            // mid-level scene: no skip button, no instruction
  bool CarCam = false;                 // at the end the car camera comes back
  bool PersonCam = false;              // at the end the main camera comes back
  List<Ref<SceneObject>> EnableSt;     // on when the scene starts (its cameras, actors, props)
  List<Ref<SceneObject>> DisableSt;    // off when the scene starts
  List<Ref<SceneObject>> EnableEnd;    // on when the scene ends
  List<Ref<SceneObject>> DisableEnd;   // off when the scene ends (its cameras and props)
  Ref<Button> skip;                    // the shared skip button, taken at start

  void start() override;
  void dump_state(nlohmann::json& out) const override;

  void EnableStart();
  void DisableStart();
  void EnableLast();
  void DisableLast();
  void SkipAllScenes();

 protected:
  explicit TimedCutScene(const char* kind) : kind_(kind) {}

  // What one kind of scene adds around the shared flow.
  virtual void middle_scene_started() {}
  virtual void middle_scene_ended() {}
  virtual void own_camera_off() {}

  bool skipping() const { return SKIP; }

 private:
  Routine SceneRoutine();
  Routine SkipRoutine();
  // The end of an opening scene (or of a skip): the main camera, the level's instruction and
  // its start positions come back, and the scene is gone.
  void open_level_on_main_camera();

  const char* kind_;  // the component's name, for the log
  bool SKIP = false;  // the scene is being skipped
};

}  // namespace hollyfen
