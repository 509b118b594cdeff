#pragma once
// The hub of the gameplay scene. It sets the played level up (reads "Level", switches that
// level zone on, dresses the family, picks and places the playable member), switches the play,
// walking and driving interfaces, runs the instruction panel, fades, the outcome of the level,
// pause and the ways out to other scenes. Every gameplay component finds it by type before its
// first frame and calls it.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Button;
class Canvas;
class Image;
class Text;
class LevelEnbalesDisables;

class GameManager : public Behaviour {
 public:
  // --- The levels and the one being played.
  List<Ref<SceneObject>> LevelZones;  // one zone per level, index = level number; all inactive
  Ref<LevelEnbalesDisables> PlayerPosition;  // the active level zone
  int Level = 0;                             // the level being played, from "Level"
  int RunCount = 0;                          // children caught so far in the catching level

  // --- The family: who is played, and the four members.
  Ref<SceneObject> Player;  // the level's first playable member, chosen by LevelRequirement
  Ref<SceneObject> Father;
  Ref<SceneObject> Mother;
  Ref<SceneObject> Son;
  Ref<SceneObject> Daughter;
  int mothershirt = 0;  // the mother's worn shirt, from "MotherShirt"
  int motherpant = 0;   // the mother's worn trousers, from "MotherPant"

  // --- Cameras.
  Ref<SceneObject> MainCamera;      // carries RPGCamera, CameraTempPos and CameraLerp
  Ref<SceneObject> CarCamera;       // follows the car while it is driven
  Ref<SceneObject> SuccessFailCam;  // carries Success: circles the level's view point at the end

  // --- The car.
  Ref<SceneObject> Car;          // the family car (rigid body, CarPlayer)
  Ref<SceneObject> CarBody;      // its material slot 6 takes the paint
  List<Material> CarMats;        // car paints, index = "CarPaint"
  Ref<SceneObject> CarInButton;  // the car-entry button
  Ref<Canvas> VehicleCanvas;     // the vehicle controller's on-screen canvas

  // --- Interface groups switched on and off together.
  List<Ref<SceneObject>> PlayModeGUI;   // always-on play buttons: pause, info, coins
  List<Ref<SceneObject>> CharacterGUI;  // walking: stick, look pad, run
  List<Ref<SceneObject>> CarGUI;        // driving: pedals and steering
  List<Ref<SceneObject>> Controls;      // kept for the scene; nothing reads it
  Ref<SceneObject> Joystick;            // the walking stick on its own (talks hide it)
  Ref<SceneObject> Map;            // the minimap: animation controller with "show", and the Minimap
  Ref<Button> PickItemBtn;         // the pick button shared by carrying and animation steps
  Ref<Button> InputSceneButton;    // the full-screen continue button of a camera view
  Ref<Button> CutSceneSkipButton;  // the cut scenes' skip button
  Ref<Text> LevelInfoText;         // the information line at the top
  Ref<Text> CoinsText;             // the coin balance on the play interface
  int TotalCoins = 0;              // the balance as last read from or written to "TotalCoins"
  AudioClip Click;                 // the click of every button the manager handles

  // --- Screen covers and the eye-blink.
  Ref<Image> StartView;          // the start cover; its object carries a CanvasGroup
  Ref<Image> f_Image;            // the fade image; its object carries a CanvasGroup for the opacity
  Ref<SceneObject> EyeCutScene;  // the eye-blink overlay

  // --- The pop-up canvas and its panels.
  Ref<Canvas> PopupCanvas;         // hidden during play; holds the panels below
  Ref<SceneObject> Instruction;    // the instruction panel...
  Ref<Text> StatementText;         // ...its text
  Ref<SceneObject> OkButton;       // ...and its OK button
  Ref<Text> InfoText;              // the information pop-up's text
  Ref<SceneObject> Pause;          // the pause panel
  Ref<SceneObject> Win;            // the success panel
  Ref<SceneObject> SuccessBanner;  // the promotion banner on the success panel
  Ref<SceneObject> WinEnd;         // the closing panel of the last level...
  Ref<Text> WinEndText;            // ...and its text
  Ref<SceneObject> Loose;          // the failure panel
  Ref<SceneObject> RateUs;         // the rating prompt before the success panel
  Ref<SceneObject> NotAvailPopup;  // "no video available"
  Ref<SceneObject> CoinsGiven;     // "coins granted"
  Ref<SceneObject> CaughtPanel;    // the catching game's "caught!" panel...
  Ref<Text> CaughtText;            // ...and its count

  // --- The dialogue box.
  Ref<SceneObject> DialogBox;  // the box
  Ref<Text> Dialogtext;        // the line
  Ref<Image> DialogPhoto;      // the speaker's picture
  Ref<SceneObject> NextBtn;    // the next-line button
  Ref<SceneObject> D_OffBtn;   // the close button

  // Whether the set-up has read "Level" yet (it does so first thing in start()).
  [[nodiscard]] bool level_read() const { return level_read_; }

  // Run mode of the walking controls (false = walk, true = run), one per program run.
  [[nodiscard]] static bool& Run(Runtime& runtime);

  void start() override;
  void late_update() override;
  void on_destroy() override;

  // Set-up and interface switches.
  void LetsView();
  void GuiOff();
  void GuiOn();
  void LevelRequirement();
  // Each hands control to that member, who starts walking (a sprint of an earlier turn ends).
  void MotherPlayer();
  void FatherPlayer();
  void SonPlayer();
  void DaughterPlayer();
  void AllPlayersControlsOff();
  void LevelPositions();
  void CharacterControls();
  void CharacterControlsOff();
  void CarControls();
  void PlayerCar();
  void Paint();
  void StartLevel();
  void ButtonClick();
  void Chatting();

  // Outcome, pause and the ways out.
  void LevelComplete();
  void Success();
  void failLevel();
  void LevelFail();
  void CatchKids();
  void PauseMenu();
  void Resume();
  void Restart();
  void Home();
  void NextLevel();
  void HomeSuccess();
  void rateUs();
  void FreeCoins();
  void VideoNotAvailable();
  void VideoNotAvailable_Ok();
  void CoinsGranted();

  // Instructions, information pop-up, fades.
  void LevelInstructions();
  void StartOk();
  void LevelInfo();
  void InfoOk();
  void ImageFade();
  Routine fading();  // the fade itself; the input scene runs it on its own
  void EyeBlinkCutScene(std::string statement, float time);
  // Whoever is played now: the member of the last hand-over, else Player.
  [[nodiscard]] SceneObject* played() const {
    return played_ ? played_.try_get() : Player.try_get();
  }

 private:
  Routine StartCover();
  Routine Instructions();
  Routine FadeOut();
  Routine LevelSuccessful();
  Routine LevelFailed();
  Routine Coins();
  void CaughtOff();
  void make_playable(SceneObject& member, bool set_camera, float height, float distance);
  void set_minimap_shown(bool shown);
  void follow_on_minimap(Transform& target);
  void follow_walker_on_minimap(Transform& walker);

  Ref<SceneObject> played_;  // the member made playable last (Player stays the level's first)
  bool level_paid_ = false;  // the level's 20 coins are paid once per level run
  bool level_read_ = false;  // start() has read "Level"
};

}  // namespace hollyfen
