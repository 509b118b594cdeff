// Level set-up: which zone starts, who is played, where they stand, how they are filmed, and the
// interface switches of the game manager.
#include <gtest/gtest.h>

#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/minimap/minimap.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using testing::GameplayScene;
using testing::World;

// A world with a level already set up: the constructor loads the scene and runs one step, in which
// the game manager's start does its work. Tests that must write prefs before that start cannot use
// it and load by hand. The gm pointer refers into w, so it is good only as long as this object
// lives.
struct Loaded {
  World w;
  GameManager* gm = nullptr;
  explicit Loaded(int level, GameplayScene scene = GameplayScene()) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot be used in a constructor. A failed load is therefore recorded while the constructor
    // carries on.
    EXPECT_TRUE(scene.load_into(w, level)) << w.error_text();
    w.step();
    gm = w.component<GameManager>("gm");
  }
  SceneObject& obj(const char* id) { return *w.by_id(id); }
  // Control means the Player tag and all three components enabled together; one of them off is
  // enough for false. The id must name an object that has all three, since the pointers are used
  // unchecked.
  bool playable(const char* id) {
    SceneObject& m = obj(id);
    return m.compare_tag("Player") && m.get_component<PlayerMove>()->enabled() &&
           m.get_component<PlayerInputControllerC>()->enabled() &&
           m.get_component<PlayerAnimationC>()->enabled();
  }
  RPGCamera& camera() { return *w.component<RPGCamera>("mainCam"); }
};

TEST(GameManagerSetup, FreshStoreStartsLevelZeroWithTheMotherAndNoCoins) {
  World w;
  GameplayScene scene;
  // Loaded by hand because load_into takes a level, while this test needs the stored level to be
  // absent. The assets then have to be set here, before the load.
  w.set_assets(GameplayScene::assets());
  ASSERT_TRUE(w.load(scene.data().dump())) << w.error_text();  // "Level" never written
  w.step();
  GameManager& gm = *w.component<GameManager>("gm");
  EXPECT_EQ(gm.Level, 0);
  EXPECT_TRUE(w.by_id("zone0")->active_self());
  EXPECT_FALSE(w.by_id("zone1")->active_self());
  EXPECT_EQ(gm.PlayerPosition.try_get(), w.component<LevelEnbalesDisables>("zone0"));
  EXPECT_EQ(gm.Player.try_get(), w.by_id("mother"));
  EXPECT_EQ(gm.TotalCoins, 0);
  EXPECT_EQ(w.component<Text>("coins")->text, "0");
  EXPECT_EQ(gm.mothershirt, 0);
  EXPECT_EQ(gm.motherpant, 0);
  EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);
}

// One level with the state expected after set-up. The level number also gives the expected start
// point and heading, and son_outfit is the number at the end of the son's material name.
struct CastCase {
  int level;
  const char* player;
  float height;
  float distance;
  bool moved;    // put on the zone's start point
  bool painted;  // the stored car paint applied
  int son_outfit;
};

class GameManagerCast : public ::testing::TestWithParam<CastCase> {};

TEST_P(GameManagerCast, PicksPlacesAndFilmsTheLevelsMember) {
  const CastCase& c = GetParam();
  World w;
  GameplayScene scene;
  ASSERT_TRUE(scene.load_into(w, c.level)) << w.error_text();
  // Written between the load and the first step, because set-up reads it in that step. Paint 2
  // makes the outcomes distinct: slot 6 becomes "paint2" where the paint is applied and stays
  // "car_body" elsewhere.
  w.prefs().set_int("CarPaint", 2);
  w.step();
  GameManager& gm = *w.component<GameManager>("gm");
  SceneObject& member = *w.by_id(c.player);
  EXPECT_EQ(gm.Player.try_get(), &member);
  EXPECT_TRUE(member.compare_tag("Player"));
  EXPECT_TRUE(member.get_component<PlayerMove>()->enabled());
  EXPECT_TRUE(member.get_component<PlayerInputControllerC>()->enabled());
  EXPECT_TRUE(member.get_component<PlayerAnimationC>()->enabled());
  RPGCamera& cam = *w.component<RPGCamera>("mainCam");
  EXPECT_EQ(cam.target.try_get(), &member.transform());
  EXPECT_FLOAT_EQ(cam.targetHeight, c.height);
  EXPECT_FLOAT_EQ(cam.distance, c.distance);
  // The fixture sets zone n's start at (n, 0, 5) with a heading of n degrees, so level 20 expects
  // (20, 0, 5) and 20 degrees. A member placed by the wrong zone would miss the point by at least
  // one unit.
  const glm::vec3 start(static_cast<float>(c.level), 0.0f, 5.0f);
  // Compared with the flag in both directions: where moved is false, the member must also not
  // stand on the start point.
  EXPECT_EQ(glm::length(member.transform().position() - start) < 1e-4f, c.moved) << c.level;
  if (c.moved) {
    EXPECT_NEAR(member.transform().euler_angles().y, static_cast<float>(c.level), 1e-3f);
    EXPECT_EQ(w.component<Minimap>("map")->followed.try_get(), &member.transform());
    // On foot the map turns with the follow camera, which the stick walks along.
    EXPECT_EQ(w.component<Minimap>("map")->turned_by.try_get(), &w.by_id("mainCam")->transform());
  }
  // Index 6 is the seventh slot, so the car body needs at least seven materials for this read to
  // be valid.
  const Material slot6 = w.component<MeshRenderer>("carBody")->materials[6];
  EXPECT_EQ(slot6.name, c.painted ? "paint2" : "car_body") << c.level;
  // Every level dresses the son by its outfit table and the daughter in her first outfit.
  EXPECT_EQ(w.component<MeshRenderer>("son")->materials[0].name,
            "son" + std::to_string(c.son_outfit));
  EXPECT_EQ(w.component<MeshRenderer>("daughter")->materials[0].name, "dress0");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(w.prefs().get_int("DaughterClothes", -1), 0);
  // Nobody else was handed control.
  for (const char* other : {"mother", "father", "son", "daughter"}) {
    // Converted to a string so that the text is compared, not the addresses of two char pointers.
    if (std::string(other) == c.player) continue;
    EXPECT_FALSE(w.by_id(other)->get_component<PlayerMove>()->enabled()) << other;
  }
}

// Levels 28 and 29 pin the point from which the stored paint is applied. Levels 0 and 32 are the
// ones whose member is not put on the start point. The son's outfit changes somewhere between
// levels 8 and 20, which these rows do not narrow down.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerCast,
                         ::testing::Values(CastCase{0, "mother", 3.0f, 4.6f, false, false, 0},
                                           CastCase{1, "mother", 3.0f, 4.6f, true, false, 0},
                                           CastCase{5, "mother", 3.0f, 4.6f, true, false, 0},
                                           CastCase{8, "mother", 3.0f, 4.6f, true, false, 0},
                                           CastCase{20, "mother", 3.0f, 4.6f, true, false, 1},
                                           CastCase{27, "father", 3.0f, 4.6f, true, false, 1},
                                           CastCase{28, "father", 3.0f, 4.6f, true, false, 1},
                                           CastCase{29, "mother", 3.0f, 4.6f, true, true, 1},
                                           CastCase{32, "son", 2.4f, 3.35f, false, true, 2},
                                           CastCase{39, "mother", 3.0f, 4.6f, true, true, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST(GameManagerSetup, TheMotherWearsTheStoredShirtAndTrousers) {
  World w;
  GameplayScene scene;
  ASSERT_TRUE(scene.load_into(w, 6)) << w.error_text();
  // Index 1 differs from the 0 that an empty store gives, so "shirt1" and "pant1" can only come
  // from the stored choice.
  w.prefs().set_int("MotherShirt", 1);
  w.prefs().set_int("MotherPant", 1);
  w.step();
  GameManager& gm = *w.component<GameManager>("gm");
  EXPECT_EQ(gm.mothershirt, 1);
  EXPECT_EQ(gm.motherpant, 1);
  EXPECT_EQ(w.component<MeshRenderer>("motherUpper")->materials[0].name, "shirt1");
  EXPECT_EQ(w.component<MeshRenderer>("motherLower")->materials[0].name, "pant1");
}

TEST(GameManagerSetup, LevelWithoutAZoneShowsCoinsAndStopsWithAFault) {
  World w;
  GameplayScene scene;
  // Zones run from 0 to 39, so 40 is the first level without one. The coins are still painted
  // because start does that before it needs the zone; what follows the fault in start is skipped,
  // leaving the player and position unset.
  ASSERT_TRUE(scene.load_into(w, 40)) << w.error_text();
  w.prefs().set_int("TotalCoins", 75);
  w.step(3);
  GameManager& gm = *w.component<GameManager>("gm");
  EXPECT_EQ(w.component<Text>("coins")->text, "75");
  EXPECT_FALSE(gm.PlayerPosition);
  EXPECT_FALSE(gm.Player);
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(w.by_id("zone" + std::to_string(i))->active_self());
  EXPECT_TRUE(w.log().contains("fault in GameManager.start at /gm"));
  // Three seconds is longer than the two after which an instruction panel would open.
  w.run_for(3.0);
  EXPECT_FALSE(w.by_id("instruction")->active_self());
}

TEST(GameManagerSetup, DaughterKeepsTheCameraDistanceOfTheMemberBefore) {
  Loaded l(3);
  // Only the camera's target changes. Height 3.0 and distance 4.6 are still the values set for the
  // mother, who is played in level 3.
  l.gm->DaughterPlayer();
  EXPECT_TRUE(l.playable("daughter"));
  EXPECT_TRUE(l.playable("mother"));  // nobody loses control by it
  EXPECT_EQ(l.camera().target.try_get(), &l.obj("daughter").transform());
  EXPECT_FLOAT_EQ(l.camera().targetHeight, 3.0f);
  EXPECT_FLOAT_EQ(l.camera().distance, 4.6f);
}

TEST(GameManagerSetup, AllPlayersControlsOffTagsAndDisablesEveryMember) {
  Loaded l(3);
  l.gm->AllPlayersControlsOff();
  for (const char* m : {"mother", "father", "son", "daughter"}) {
    EXPECT_TRUE(l.obj(m).compare_tag("OtherPlayers")) << m;
    EXPECT_FALSE(l.obj(m).get_component<PlayerMove>()->enabled()) << m;
    EXPECT_FALSE(l.obj(m).get_component<PlayerAnimationC>()->enabled()) << m;
    EXPECT_TRUE(l.obj(m).active_self()) << m;
  }
}

TEST(GameManagerSetup, StartCoverFadesOutOverAboutFiftyFrames) {
  World w;
  GameplayScene scene;
  ASSERT_TRUE(scene.load_into(w, 2)) << w.error_text();
  w.step();
  SceneObject& cover = *w.by_id("startView");
  EXPECT_TRUE(cover.active_self());
  // The first step takes 0.02 off a full cover. After 45 more, 46 steps leave about 0.08, so it is
  // still visible; 10 further steps make 56, past the 50 that empty it, and the object is switched
  // off.
  EXPECT_NEAR(cover.get_component<CanvasGroup>()->alpha, 0.98f, 1e-4f);
  w.step(45);
  EXPECT_TRUE(cover.active_self());
  EXPECT_GT(cover.get_component<CanvasGroup>()->alpha, 0.0f);
  w.step(10);
  EXPECT_FALSE(cover.active_self());
}

// The calls share one world and build on each other: the joystick coming back means something only
// because CarControls hid it first. Keep the order when adding a switch.
TEST(GameManagerSetup, InterfaceSwitches) {
  Loaded l(2);
  AnimationController& map = *l.w.component<AnimationController>("map");
  // Set-up leaves the play interface off.
  EXPECT_FALSE(l.obj("pauseBtn").active_self());
  EXPECT_FALSE(map.get_bool("show"));
  l.gm->GuiOn();
  EXPECT_TRUE(l.obj("pauseBtn").active_self());
  EXPECT_TRUE(l.obj("infoBtn").active_self());
  EXPECT_TRUE(map.get_bool("show"));

  Canvas& vehicle = *l.w.component<Canvas>("vehicleCanvas");
  l.gm->CarControls();
  EXPECT_FALSE(l.obj("joystick").active_self());
  EXPECT_TRUE(l.obj("pedals").active_self());
  EXPECT_TRUE(vehicle.enabled());
  l.gm->CharacterControls();
  EXPECT_TRUE(l.obj("joystick").active_self());
  EXPECT_TRUE(l.obj("runBtn").active_self());
  EXPECT_TRUE(l.obj("pedals").active_self());  // nothing here takes the driving interface away
  EXPECT_FALSE(vehicle.enabled());
  l.gm->CharacterControlsOff();
  EXPECT_FALSE(l.obj("joystick").active_self());

  l.gm->PlayerCar();
  EXPECT_FALSE(l.obj("mainCam").active_self());
  EXPECT_TRUE(l.obj("carCam").active_self());
  EXPECT_EQ(l.w.component<Minimap>("map")->followed.try_get(), &l.obj("car").transform());
  EXPECT_EQ(l.w.component<Minimap>("map")->turned_by.try_get(), nullptr);  // the car's own heading
}

TEST(GameManagerSetup, StartLevelShowsTheDaughterOnlyInLevelZero) {
  for (int level : {0, 4}) {
    GameplayScene scene;
    // Starts hidden, so that seeing her in level 0 is the game's doing and not the scene's.
    scene.object("daughter")["active"] = false;
    Loaded l(level, scene);
    l.gm->StartLevel();
    EXPECT_EQ(l.obj("daughter").active_self(), level == 0) << level;
  }
}

// Only a stored value of exactly 1 counts as on; a missing key, 0 and 2 are all silent.
TEST(GameManagerSetup, ButtonClickPlaysOnlyWhenSoundIsOn) {
  struct Case {
    bool set;
    int value;
    bool heard;
  };
  for (const Case c :
       {Case{false, 0, false}, Case{true, 0, false}, Case{true, 2, false}, Case{true, 1, true}}) {
    Loaded l(2);
    if (c.set) l.w.prefs().set_int("SoundOnPref", c.value);
    // Drops whatever set-up played, so that the count below is the click alone. The pref is
    // written after set-up too, so ButtonClick has to look it up when called.
    l.w.runtime().service<Audio>().clear_played();
    l.gm->ButtonClick();
    const auto& played = l.w.runtime().service<Audio>().played();
    // Fatal on a wrong count, because played[0] is read next.
    ASSERT_EQ(played.size(), c.heard ? 1u : 0u) << c.value;
    if (c.heard) {
      EXPECT_EQ(played[0].clip, "click");
      EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    }
  }
}

TEST(GameManagerSetup, ZoneStartSwitchesItsListsAfterTheManagerActivatesIt) {
  GameplayScene scene;
  scene.add({{"id", "lamp"}, {"active", false}});
  scene.add({{"id", "sofa"}, {"active", true}});
  scene.zone(6)["Level_Enables"] = {"@lamp"};
  scene.zone(6)["Level_Disables"] = {"@sofa"};
  // Zone 7 is not the level's zone, so its list must have no effect; if it ran as well, it could
  // switch the lamp off again.
  scene.zone(7)["Level_Disables"] = {"@lamp"};
  Loaded l(6, scene);
  EXPECT_TRUE(l.obj("lamp").active_self());
  EXPECT_FALSE(l.obj("sofa").active_self());
}

TEST(GameManagerSetup, MissingMinimapIsLoggedAndTheGameGoesOn) {
  GameplayScene scene;
  // The object itself stays, so the scene still loads, and the fault appears only when start needs
  // the component.
  scene.object("map")["components"] = nlohmann::json::array();  // no animation controller
  World w;
  ASSERT_TRUE(scene.load_into(w, 2)) << w.error_text();
  w.step(2);
  EXPECT_TRUE(w.log().contains("fault in GameManager.start at /gm"));
  // Later frames run: the start cover still fades.
  w.run_for(2.0);
  EXPECT_FALSE(w.by_id("startView")->active_self());
}

}  // namespace
}  // namespace hollyfen
