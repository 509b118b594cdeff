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
  List<Ref<SceneObject>> LevelZones;  // one zone per level, index = level number; all inactive
  Ref<SceneObject> MainCamera;        // carries RPGCamera, CameraTempPos and CameraLerp
  Ref<SceneObject> CarCamera;
  Ref<SceneObject> Car;
  Ref<SceneObject> SuccessFailCam;  // carries Success
  int Level = 0;                    // the level being played, from "Level"
  int RunCount = 0;                 // children caught so far in the catching level
  AudioClip Click;
  List<Material> CarMats;  // car paints, index = "CarPaint"
  Ref<SceneObject> CarBody;  // its material slot 6 takes the paint
  Ref<SceneObject> EyeCutScene;
  List<Ref<SceneObject>> PlayModeGUI;
  List<Ref<SceneObject>> CarGUI;
  List<Ref<SceneObject>> CharacterGUI;
  Ref<Image> f_Image;  // the fade image; its object carries a CanvasGroup for the opacity
  Ref<SceneObject> CarInButton;
  Ref<Image> StartView;  // the start cover; its object carries a CanvasGroup
  Ref<Text> StatementText;
  Ref<SceneObject> OkButton;
  Ref<Canvas> VehicleCanvas;
  Ref<SceneObject> Map;  // the minimap: animation controller with "show", and the Minimap
  Ref<Text> InfoText;
  Ref<Text> WinEndText;
  List<Ref<SceneObject>> Controls;  // kept for the scene; nothing reads it
  Ref<SceneObject> Joystick;
  Ref<SceneObject> SuccessBanner;
  Ref<SceneObject> CaughtPanel;
  Ref<Text> CaughtText;
  Ref<Button> PickItemBtn;
  Ref<Text> LevelInfoText;
  Ref<Button> InputSceneButton;
  Ref<Canvas> PopupCanvas;
  Ref<SceneObject> Instruction;
  Ref<SceneObject> Win;
  Ref<SceneObject> Loose;
  Ref<SceneObject> RateUs;
  Ref<SceneObject> Pause;
  Ref<SceneObject> WinEnd;
  Ref<SceneObject> NotAvailPopup;
  Ref<SceneObject> CoinsGiven;
  Ref<SceneObject> Player;  // the level's first playable member, chosen by LevelRequirement
  Ref<SceneObject> Father;
  Ref<SceneObject> Mother;
  Ref<SceneObject> Son;
  Ref<SceneObject> Daughter;
  Ref<SceneObject> NextBtn;
  Ref<Text> Dialogtext;
  Ref<Image> DialogPhoto;
  Ref<SceneObject> DialogBox;
  Ref<SceneObject> D_OffBtn;
  int TotalCoins = 0;  // the balance as last read from or written to "TotalCoins"
  int mothershirt = 0;
  int motherpant = 0;
  Ref<Text> CoinsText;
  Ref<Button> CutSceneSkipButton;
  Ref<LevelEnbalesDisables> PlayerPosition;  // the active level zone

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

  bool level_paid_ = false;  // the level's 20 coins are paid once per level run
};

}  // namespace hollyfen
