#pragma once
// A camera scene that waits for the player: activated by the level, it takes the view from the
// game's cameras, glides its own camera towards a final point with the interface hidden, shows
// a continue button after a delay and, on the click, fades out and hands the game back (or
// switches to a follow-up scene object).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Button;
class GameManager;

class InputScene : public Behaviour {
 public:
  Ref<SceneObject> Camera;        // the scene's own camera
  Ref<SceneObject> FinalPoint;    // where that camera glides to
  Ref<SceneObject> CameraLookAt;  // what it keeps looking at; may be empty
  float SceneTime = 0.0f;         // glide time constant, seconds
  float StartDelay = 0.0f;        // seconds before the start lists are applied
  bool MergeScene = false;        // the click switches to MergedScene instead of play
  Ref<SceneObject> MergedScene;
  bool CarCam = false;                 // on return, the car camera comes back
  bool PersonCam = false;              // on return, the main camera comes back
  List<Ref<SceneObject>> EnableSt;     // on after StartDelay (the continue button is among them)
  List<Ref<SceneObject>> DisableSt;    // off after StartDelay
  List<Ref<SceneObject>> ClickEnable;  // kept for the scene; the camera scene does not use them
  List<Ref<SceneObject>> ClickDisable;
  List<Ref<SceneObject>> EnableEnd;   // on when the scene ends
  List<Ref<SceneObject>> DisableEnd;  // off when the scene ends
  Ref<Button> InputSceneBtn;          // the game manager's continue button, taken at start

  void start() override;
  void update() override;

  void ClickToTask();
  void EnableStart();
  void DisableStart();
  void EnableLast();
  void DisableLast();

 private:
  Routine StartScene();
  Routine EndScene();

  Ref<GameManager> GM;
};

}  // namespace hollyfen
