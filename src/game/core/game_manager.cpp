/*
 * Runs a gameplay scene from set-up to the way out. start() reads the stored level, which decides
 * the zone, the clothes and the member to play; make_playable ties camera, minimap and movement to
 * that member and serves later hand-overs too. The panels share one pop-up canvas, and the time
 * scale acts as a common pause switch: 0 while a panel stops play, 1 again from its button or the
 * next start(). Fades, instructions and outcomes are routines that wait between steps, so other
 * calls can run in between. Progress and coins go through the preference store, which outlives the
 * scene.
 */
#include "game/core/game_manager.h"

#include "game/ads/ads_manager.h"
#include "game/ads/watch_video.h"
#include "game/characters/camera_temp_pos.h"
#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/characters/rpg_camera.h"
#include "game/core/cl_progress.h"
#include "game/core/coins.h"
#include "game/core/keys.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/required_component.h"
#include "game/core/scene_switches.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "game/wardrobe/players_textures.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/minimap/minimap.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(GameManager, LevelZones, MainCamera, CarCamera, Car, SuccessFailCam, Level,
                   RunCount, Click, CarMats, CarBody, EyeCutScene, PlayModeGUI, CarGUI,
                   CharacterGUI, f_Image, CarInButton, StartView, StatementText, OkButton,
                   VehicleCanvas, Map, InfoText, WinEndText, Controls, Joystick, SuccessBanner,
                   CaughtPanel, CaughtText, PickItemBtn, LevelInfoText, InputSceneButton,
                   PopupCanvas, Instruction, Win, Loose, RateUs, Pause, WinEnd, NotAvailPopup,
                   CoinsGiven, Player, Father, Mother, Son, Daughter, NextBtn, Dialogtext,
                   DialogPhoto, DialogBox, D_OffBtn, TotalCoins, mothershirt, motherpant, CoinsText,
                   CutSceneSkipButton, PlayerPosition);
HOLLYFEN_OPERATIONS(GameManager, GuiOff, GuiOn, MotherPlayer, FatherPlayer, SonPlayer,
                    DaughterPlayer, AllPlayersControlsOff, LevelPositions, CharacterControls,
                    CharacterControlsOff, CarControls, PlayerCar, Paint, StartOk, StartLevel,
                    ButtonClick, Chatting, LevelComplete, Success, failLevel, LevelFail, CatchKids,
                    PauseMenu, Resume, Restart, Home, NextLevel, HomeSuccess, rateUs, FreeCoins,
                    VideoNotAvailable, VideoNotAvailable_Ok, CoinsGranted, LevelInstructions,
                    LevelInfo, InfoOk, ImageFade);
// What the set-up, the switches and the outcome touch in every level.
HOLLYFEN_REQUIRED(GameManager, LevelZones, MainCamera, CarCamera, Car, SuccessFailCam, CarBody,
                  EyeCutScene, f_Image, StartView, StatementText, OkButton, VehicleCanvas, Map,
                  WinEndText, Joystick, SuccessBanner, CaughtPanel, CaughtText, PickItemBtn,
                  LevelInfoText, PopupCanvas, Instruction, Win, Loose, RateUs, Pause, WinEnd,
                  NotAvailPopup, CoinsGiven, Father, Mother, Son, Daughter, NextBtn, Dialogtext,
                  DialogPhoto, DialogBox, D_OffBtn, CoinsText);

// The scene must give every level a zone, put the player somewhere in the levels that move
// it, and carry the components the set-up switches.
HOLLYFEN_LINT(GameManager, [](const GameManager& gm, LintReport& r) {
  // Zones are indexed by level number, so 40 zones serve levels 0 to 39.
  if (gm.LevelZones.length() != 40) {
    r.problem("LevelZones",
              "needs one zone per level, 40, has " + std::to_string(gm.LevelZones.length()));
  }
  for (int i = 0; i < gm.LevelZones.length(); ++i) {
    const std::string at = "LevelZones/" + std::to_string(i);
    const SceneObject* zone = gm.LevelZones[i].try_get();
    const LevelEnbalesDisables* z = zone ? zone->get_component<LevelEnbalesDisables>() : nullptr;
    if (!z) {
      r.problem(at, "level " + std::to_string(i) + " needs a zone with LevelEnbalesDisables");
    } else if (i != 0 && i != 32 && !z->LevelPosition) {
      r.problem(at, "level " + std::to_string(i) +
                        " starts the player on its zone's LevelPosition, which is not set");
    }
  }
  // An unset reference is passed over here and in the checks below, because these members are
  // already in the required list above.
  if (const SceneObject* body = gm.CarBody.try_get()) {
    const MeshRenderer* mesh = body->get_component<MeshRenderer>();
    // Paint() writes to index 6, the seventh slot, so a shorter list would be overrun.
    if (!mesh || mesh->materials.length() < 7) {
      r.problem(
          "CarBody",
          "the car body needs a MeshRenderer with at least 7 materials (slot 6 is the paint)");
    }
  }
  if (gm.CarMats.empty()) r.problem("CarMats", "needs at least one car paint");
  for (const auto& [name, member] :
       {std::pair{"Mother", &gm.Mother}, std::pair{"Father", &gm.Father}, std::pair{"Son", &gm.Son},
        std::pair{"Daughter", &gm.Daughter}}) {
    const SceneObject* m = member->try_get();
    if (m && (!m->get_component<PlayerMove>() || !m->get_component<PlayerInputControllerC>() ||
              !m->get_component<PlayerAnimationC>() || !m->get_component<AnimationController>())) {
      r.problem(name, std::string(name) +
                          " needs PlayerMove, PlayerInputControllerC, PlayerAnimationC and an "
                          "AnimationController");
    }
  }
  if (const SceneObject* cam = gm.MainCamera.try_get(); cam && !cam->get_component<RPGCamera>()) {
    r.problem("MainCamera", "the main camera needs an RPGCamera");
  }
  if (const SceneObject* map = gm.Map.try_get();
      map && (!map->get_component<AnimationController>() || !map->get_component<Minimap>())) {
    r.problem("Map", "the minimap needs an AnimationController (bool \"show\") and a Minimap");
  }
  for (const auto& [name, image] :
       {std::pair{"f_Image", &gm.f_Image}, std::pair{"StartView", &gm.StartView}}) {
    if (const Image* i = image->try_get(); i && !i->object().get_component<CanvasGroup>()) {
      r.problem(name, std::string(name) + " needs a CanvasGroup for its opacity");
    }
  }
});

namespace {

// Held in the runtime's run state and not in the component, so the value does not go away with the
// scene; start() sets it back to walking.
struct GameManagerStatics {
  bool Run = false;
};

}  // namespace

bool& GameManager::Run(Runtime& runtime) {
  return runtime.run_state().get<GameManagerStatics>().Run;
}

void GameManager::start() {
  // A pause or an outcome leaves the scale at 0, and Restart, Home and NextLevel load a scene
  // without restoring it, so the set-up has to.
  time().set_scale(1.0f);
  Level = prefs().get_int(keys::Level);
  level_read_ = true;
  LetsView();
  Run(runtime()) = false;
  GuiOff();
  for (int i = 0; i < LevelZones.length(); ++i) {
    if (i == Level) LevelZones[i]->set_active(true);
  }
  TotalCoins = prefs().get_int(keys::TotalCoins);
  CoinsText->text = std::to_string(TotalCoins);
  // A level without a zone (40 after the last level) stops the set-up here.
  PlayerPosition = required_component<LevelEnbalesDisables>(LevelZones[Level]);
  // PlayerPosition must be set by now: LevelPositions() takes the start position from it, and
  // Instructions() takes the statement.
  LevelRequirement();
  if (PlayerPosition->InstructionAtStart) start_routine(Instructions());
}

void GameManager::LetsView() {
  // The cover is made opaque before it is shown, so it cannot appear with an opacity left from
  // earlier.
  required_component<CanvasGroup>(StartView).alpha = 1.0f;
  StartView->object().set_active(true);
  start_routine(StartCover());
}

Routine GameManager::StartCover() {
  CanvasGroup& group = required_component<CanvasGroup>(StartView);
  // Steps of 0.02 take the cover from 1 to 0 in about 50 rounds. The test is for above 0, not for
  // equality, because repeated subtraction need not land on exactly 0.
  while (group.alpha > 0.0f) {
    group.alpha -= 0.02f;
    co_await wait(0.0005f);
  }
  StartView->object().set_active(false);
}

void GameManager::GuiOff() {
  set_all_active(PlayModeGUI, false);
  set_minimap_shown(false);
}

void GameManager::GuiOn() {
  set_all_active(PlayModeGUI, true);
  set_minimap_shown(true);
}

void GameManager::set_minimap_shown(bool shown) {
  required_component<AnimationController>(Map).set_bool("show", shown);
}

void GameManager::follow_on_minimap(Transform& target) {
  required_component<Minimap>(Map).follow(target);
}

void GameManager::follow_walker_on_minimap(Transform& walker) {
  // The map turns with the follow camera, not with her: the stick walks along the camera's
  // heading, so the way to a marker ahead on the map is forward on the stick, also after the
  // player has looked round while she stood still.
  required_component<Minimap>(Map).follow(walker, &MainCamera->transform());
}

// Dresses the family, then picks the first playable member and places it. A level outside 0 to
// kLast still gets its shirt and trousers values read, but no clothes are applied and no player is
// chosen.
void GameManager::LevelRequirement() {
  mothershirt = prefs().get_int(keys::MotherShirt);
  motherpant = prefs().get_int(keys::MotherPant);
  if (Level < 0 || Level > levels::kLast) return;

  // The son's texture is 0 before kSonSchoolOutfitFrom, 2 in the level he drives and 1 in the
  // other levels from there on.
  const int son_texture =
      Level < levels::kSonSchoolOutfitFrom ? 0 : (Level == levels::kSonDrives ? 2 : 1);
  required_component<PlayersTextures>(*this).AllPlayerstexture(mothershirt, motherpant, 0,
                                                               son_texture, 0);

  // The order of the tests matters: single levels and special lists come before the range up to
  // kLastMotherOnFoot, which would otherwise take in any of them that lie inside it. Each branch
  // sets Player first, because LevelPositions() moves whatever Player refers to.
  if (Level == levels::kTutorial) {
    Player = Mother;
    MotherPlayer();
  } else if (levels::is_one_of(Level, levels::kStartBeforeControl)) {
    Player = Mother;
    LevelPositions();
    MotherPlayer();
  } else if (Level <= levels::kLastMotherOnFoot) {
    Player = Mother;
    MotherPlayer();
    LevelPositions();
  } else if (levels::is_one_of(Level, levels::kFatherDrives)) {
    Player = Father;
    FatherPlayer();
    LevelPositions();
  } else if (Level == levels::kSonDrives) {
    // The son is not moved to a zone position; he starts where the scene has him.
    Player = Son;
    SonPlayer();
    Paint();
  } else {
    Player = Mother;
    MotherPlayer();
    LevelPositions();
    Paint();
  }
}

// The common part of every hand-over. It does not take the tag or the controls from the member
// played before, so a switch in mid-level calls AllPlayersControlsOff() first, as SwitchPlayer
// does. Only played_ changes here, not Player.
void GameManager::make_playable(SceneObject& member, bool set_camera, float height,
                                float distance) {
  member.set_active(true);
  member.set_tag(tags::Player);
  RPGCamera& camera = required_component<RPGCamera>(MainCamera);
  camera.target = &member.transform();
  // The minimap follows whoever is played, as the camera does: level 0 (placed by the scene,
  // with no start position) and a hand-over to another member would leave it following nothing
  // or the one before.
  follow_walker_on_minimap(member.transform());
  // Without set_camera the height and distance of the previous member stay in force, and the zeros
  // passed for the daughter are not used.
  if (set_camera) {
    camera.targetHeight = height;
    camera.distance = distance;
  }
  set_movement_enabled(member, true);
  // A hand-over never starts the new player running: a sprint left on when this member lost
  // control earlier (the controls went off mid-run) would carry on from the first frame.
  PlayerInputControllerC& run = required_component<PlayerInputControllerC>(member);
  if (run.sprint) run.end_sprint();
  played_ = &member;
}

// The two numbers are the follow camera's target height and distance; the son gets a lower and
// closer camera than his parents.
void GameManager::MotherPlayer() { make_playable(*Mother, true, 3.0f, 4.6f); }
void GameManager::FatherPlayer() { make_playable(*Father, true, 3.0f, 4.6f); }
void GameManager::SonPlayer() { make_playable(*Son, true, 2.4f, 3.35f); }
void GameManager::DaughterPlayer() { make_playable(*Daughter, false, 0.0f, 0.0f); }

// Changing the tag also keeps triggers that test for the player tag, such as Checkpoint, from
// reacting to any member until make_playable() or LevelPositions() sets it again. played_ is kept,
// so played() still returns the last member.
void GameManager::AllPlayersControlsOff() {
  for (Ref<SceneObject>* member : {&Mother, &Son, &Father, &Daughter}) {
    (*member)->set_tag(tags::OtherPlayers);
  }
  for (Ref<SceneObject>* member : {&Mother, &Son, &Father, &Daughter}) {
    set_movement_enabled(**member, false);
  }
}

// Needs Player and PlayerPosition to be set. It moves, shows and tags the member and points camera
// and minimap at it, but does not enable movement or set played_; that is left to make_playable().
void GameManager::LevelPositions() {
  Transform& start = PlayerPosition->LevelPosition->transform();
  Player->transform().set_position(start.position());
  Player->transform().set_rotation(start.rotation());
  Player->set_active(true);
  Player->set_tag(tags::Player);
  follow_walker_on_minimap(Player->transform());
  required_component<RPGCamera>(MainCamera).target = &Player->transform();
}

void GameManager::CharacterControls() {
  set_all_active(CharacterGUI, true);
  VehicleCanvas->set_enabled(false);
}

void GameManager::CharacterControlsOff() {
  set_all_active(CharacterGUI, false);
  VehicleCanvas->set_enabled(false);
}

void GameManager::CarControls() {
  set_all_active(CharacterGUI, false);
  set_all_active(CarGUI, true);
  set_minimap_shown(true);
  VehicleCanvas->set_enabled(true);
}

// Swaps the walking camera for the car's and lets the minimap follow the car by itself, without
// the main camera's heading, since that camera is now off.
void GameManager::PlayerCar() {
  MainCamera->set_active(false);
  CarCamera->set_active(true);
  follow_on_minimap(Car->transform());
}

// Changes one slot in a copy of the material list and assigns the whole list back, which leaves
// the other slots as they were. The stored paint number must be a valid index into CarMats.
void GameManager::Paint() {
  const int paint = prefs().get_int(keys::CarPaint);
  MeshRenderer& body = required_component<MeshRenderer>(CarBody);
  List<Material> materials = body.materials;
  materials[6] = CarMats[paint];
  body.materials = materials;
}

void GameManager::StartLevel() {
  if (Level == levels::kTutorial) Daughter->set_active(true);
}

void GameManager::ButtonClick() {
  if (prefs().get_int(keys::SoundOnPref) != 1) return;
  required_component<AudioSource>(*this).play_one_shot(Click, 0.8f);
}

void GameManager::Chatting() {
  // Looks the zone up by Level at the time of the call, so Level must be a valid index into
  // LevelZones.
  required_component<LevelEnbalesDisables>(LevelZones[Level]).Statement();
}

// LevelSuccessful() may have shown this banner, and it must not stay on screen once the scene is
// gone.
void GameManager::on_destroy() { AdsManager::required(runtime()).HideSuccessBanner(); }

// ---- Outcome, pause and the ways out ----

void GameManager::LevelComplete() {
  // The test for level 1 and up is needed because 0 is a multiple of every number, so level 0
  // would otherwise ask for a rating. Returning early also puts off the coins and the success
  // panel until Success() is called.
  if (prefs().get_int(keys::Rated) != 1 && Level >= 1 && Level % levels::kRatingEvery == 0) {
    // The rating panel sits in the pop-up canvas, which is hidden during play: show both, or
    // the panel that leads on to the success would never be seen.
    PopupCanvas->object().set_active(true);
    RateUs->set_active(true);
    return;
  }
  start_routine(LevelSuccessful());
}

void GameManager::Success() { start_routine(LevelSuccessful()); }

Routine GameManager::LevelSuccessful() {
  GuiOff();
  CharacterControlsOff();
  // One level keeps its main camera for the ending; in the others the closing camera replaces it.
  if (Level != levels::kKeepsMainCamera) {
    SuccessFailCam->set_active(true);
    MainCamera->set_active(false);
  }
  // A level pays once however often it is completed (the N shortcut, a second finish line).
  if (!level_paid_) {
    // Set before the first co_await, so a second run of this routine that starts while this one
    // waits already finds it true and pays nothing.
    level_paid_ = true;
    TotalCoins = add_coins(prefs(), 20);
    CoinsText->text = std::to_string(TotalCoins);
  }
  co_await wait(2.0f);

  CarCamera->set_active(false);
  VehicleCanvas->set_enabled(false);
  PopupCanvas->object().set_active(true);
  AdsManager::required(runtime()).HideSmallBanner();
  SuccessBanner->set_active(true);
  // Both branches last 5 seconds, 1 + 4 here and 0.5 + 0.5 + 4 below, so with the 2 seconds above
  // time is stopped about 7 seconds after the win. The last level shows its closing panel in place
  // of Win and does not ask for the success banner.
  if (Level == levels::kLast) {
    WinEnd->set_active(true);
    co_await wait(1.0f);
    AdsManager::required(runtime()).Ad();
    WinEndText->object().set_active(true);
    co_await wait(4.0f);
  } else {
    Win->set_active(true);
    co_await wait(0.5f);
    AdsManager::required(runtime()).ShowSuccessBanner();
    co_await wait(0.5f);
    AdsManager::required(runtime()).Ad();
    co_await wait(4.0f);
  }
  // Stopped last, after all the waits; the next scene's start() sets the scale back to 1.
  time().set_scale(0.0f);
}

void GameManager::failLevel() { start_routine(LevelFailed()); }
void GameManager::LevelFail() { start_routine(LevelFailed()); }

// The panel comes up after 2 seconds and time stops 4 seconds later, 6 in all.
Routine GameManager::LevelFailed() {
  co_await wait(2.0f);
  PopupCanvas->object().set_active(true);
  Loose->set_active(true);
  co_await wait(4.0f);
  time().set_scale(0.0f);
}

// The first catch shows "1 Kids out of 2" and the second also starts the success. The test is for
// exactly 2, so a further call would not start it again.
void GameManager::CatchKids() {
  RunCount += 1;
  CaughtPanel->set_active(true);
  CaughtText->text = "You have Caught " + std::to_string(RunCount) + " Kids out of 2";
  invoke("CaughtOff", 2.0f, [this] { CaughtOff(); });
  if (RunCount == 2) start_routine(LevelSuccessful());
}

void GameManager::CaughtOff() { CaughtPanel->set_active(false); }

void GameManager::PauseMenu() {
  ButtonClick();
  AdsManager::required(runtime()).ShowInterstitial();
  PopupCanvas->object().set_active(true);
  Pause->set_active(true);
  AdsManager::required(runtime()).ShowSettingBanner();
  time().set_scale(0.0f);
}

// Undoes PauseMenu() step by step: banner, canvas, panel and time scale.
void GameManager::Resume() {
  ButtonClick();
  AdsManager::required(runtime()).HideSettingBanner();
  PopupCanvas->object().set_active(false);
  Pause->set_active(false);
  time().set_scale(1.0f);
}

// The stored level is left alone, so the same number is read at the next set-up; NextLevel() moves
// it on first.
void GameManager::Restart() {
  ButtonClick();
  scenes().load(scene_names::Loading);
}

void GameManager::Home() {
  ButtonClick();
  AdsManager::required(runtime()).ShowInterstitial();
  scenes().load(scene_names::MainMenu);
}

void GameManager::NextLevel() {
  ButtonClick();
  // Must come before the load, because the next set-up reads the stored level. It passes the level
  // read at start, so winning level 5 stores 6 even if this runs twice.
  required_component<CLProgress>(*this).UpdateLevel(keys::Level, Level);
  scenes().load(scene_names::Loading);
}

void GameManager::HomeSuccess() {
  ButtonClick();
  AdsManager::required(runtime()).ShowInterstitial();
  required_component<CLProgress>(*this).UpdateLevel(keys::Level, Level);
  scenes().load(scene_names::MainMenu);
}

void GameManager::rateUs() {
  ButtonClick();
  AdsManager::required(runtime()).RateUs();
}

void GameManager::FreeCoins() {
  required_component<WatchVideo>(*this).watchvideo();
  ButtonClick();
}

void GameManager::VideoNotAvailable() {
  NotAvailPopup->set_active(true);
  ButtonClick();
}

void GameManager::VideoNotAvailable_Ok() {
  NotAvailPopup->set_active(false);
  ButtonClick();
}

void GameManager::CoinsGranted() {
  ButtonClick();
  CoinsGiven->set_active(true);
  start_routine(Coins());
}

// Has no once-only guard like the level reward: each grant adds 50, so 140 becomes 190 and then
// 240.
Routine GameManager::Coins() {
  TotalCoins = add_coins(prefs(), 50);
  CoinsText->text = std::to_string(TotalCoins);
  co_await next_frame();
}

void GameManager::late_update() {
  // Shortcuts for testing levels by hand: N wins, L goes to the level selection.
  if (input().get_key(Key::n)) start_routine(LevelSuccessful());
  if (input().get_key(Key::l)) scenes().load(scene_names::LevelSelector);
  // The back key pauses a level being played and, pressed again, resumes it.
  if (input().get_key_down(Key::escape)) {
    // Pause is tested first because the pause menu also opens the pop-up canvas and stops time,
    // which would fail the test below. That test lets the key pause only when no pop-up is open,
    // time is running and the play interface is showing.
    if (Pause->active_self()) {
      Resume();
    } else if (!PopupCanvas->object().active_self() && time().time_scale() > 0.0f &&
               PlayModeGUI.length() > 0 && PlayModeGUI[0]->active_self()) {
      PauseMenu();
    }
  }
}

// ---- Instructions, information pop-up, fades ----

void GameManager::LevelInstructions() { start_routine(Instructions()); }

// The OK button appears 0.4 seconds after the panel, just before time stops; StartOk() then starts
// time again and brings up the interface that start() had switched off.
Routine GameManager::Instructions() {
  MainCamera->set_active(true);
  co_await wait(2.0f);
  PopupCanvas->object().set_active(true);
  Instruction->set_active(true);
  StatementText->text.clear();
  StatementText->text = PlayerPosition->level_Statement;
  co_await wait(0.4f);
  OkButton->set_active(true);
  time().set_scale(0.0f);
}

void GameManager::StartOk() {
  ButtonClick();
  time().set_scale(1.0f);
  Instruction->set_active(false);
  PopupCanvas->object().set_active(false);
  GuiOn();
  CharacterControls();
}

void GameManager::LevelInfo() {
  // Reuses the text that Instructions() put into the instruction panel, so the pop-up repeats the
  // level's statement once that has run.
  InfoText->text = StatementText->text;
  PopupCanvas->object().set_active(true);
  time().set_scale(0.0f);
}

void GameManager::InfoOk() {
  PopupCanvas->object().set_active(false);
  time().set_scale(1.0f);
}

void GameManager::ImageFade() { start_routine(fading()); }

// Adds 0.05 in 21 steps, 1.05 in all; the extra step makes sure that rounding does not leave the
// image short of opaque. The waits come to at least 0.105 seconds, followed by a full second of
// cover. SwitchPlayer swaps its objects one second after ImageFade(), inside that covered time, so
// shortening the cover could make the swap visible.
Routine GameManager::fading() {
  f_Image->object().set_active(true);
  CanvasGroup& group = required_component<CanvasGroup>(f_Image);
  group.alpha = 0.0f;
  for (int i = 0; i < 21; ++i) {
    group.alpha += 0.05f;
    co_await wait(0.005f);
  }
  co_await wait(1.0f);
  start_routine(FadeOut());
}

// Starts from exactly 1, not from the 1.05 reached by the fade-in, and takes 21 steps down past 0.
// The image is then switched off, so it no longer lies over the screen.
Routine GameManager::FadeOut() {
  f_Image->object().set_active(true);
  CanvasGroup& group = required_component<CanvasGroup>(f_Image);
  group.alpha = 1.0f;
  for (int i = 0; i < 21; ++i) {
    group.alpha -= 0.05f;
    co_await wait(0.005f);
  }
  f_Image->object().set_active(false);
}

void GameManager::EyeBlinkCutScene(std::string statement, float time) {
  EyeCutScene->set_active(true);
  // The class name needs its namespace here, because inside GameManager the plain name means the
  // member EyeCutScene.
  hollyfen::EyeCutScene& overlay = required_component<hollyfen::EyeCutScene>(EyeCutScene);
  overlay.Statement = std::move(statement);
  overlay.TextTime = time;
}

}  // namespace hollyfen
