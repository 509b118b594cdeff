// Getting into the family car: the fade, the switch to driving, who is hidden in which level.
#include "game/car/car_player.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "platform/minimap/minimap.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_user_control.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// Builds the parked state that getting in must undo: the body is kinematic, the user control is
// off and the AI control is present. It returns data only, so a test can load it at the level it
// wants.
GameplayScene car_scene() {
  GameplayScene scene;
  scene.add({{"id", "seat"}, {"components", json::array({{{"type", "MinimapMarker"}}})}});
  json markers = {{"type", "CarPlayer"}, {"SitPlayer", "@seat"}};
  for (const char* n : {"18", "26", "27", "28", "30", "33", "36", "40"}) {
    // Each marker object starts hidden and is wired to the field with the same number, so
    // "particle18" goes to NextParticle18.
    const std::string id = std::string("particle") + n;
    scene.add({{"id", id}, {"active", false}});
    markers[std::string("NextParticle") + n] = "@" + id;
  }
  // Assigning replaces the car's whole component list, while the family members below only have
  // components added to theirs.
  scene.object("car")["components"] =
      json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"mass", 1200}},
                   {{"type", "BoxCollider"}, {"center", {0, 0.85, 0}}, {"size", {1.8, 0.7, 4.2}}},
                   {{"type", "CarController"}},
                   {{"type", "CarUserControl"}, {"enabled", false}},
                   {{"type", "CarAIControl"}},
                   markers});
  // The mother gets neither component, which is why the walker test leaves her out.
  for (const char* m : {"father", "son", "daughter"}) {
    scene.object(m)["components"].push_back({{"type", "NavAgent"}});
    scene.object(m)["components"].push_back({{"type", "NavMeshTest"}});
  }
  // Shown from the start, so that its disappearance after entry is a real change.
  scene.object("carIn")["active"] = true;
  return scene;
}

// Owns the World; gm and car only point into it and are valid as long as it lives.
struct InCar {
  World w;
  GameManager* gm = nullptr;
  CarPlayer* car = nullptr;
  explicit InCar(int level) {
    GameplayScene scene = car_scene();
    EXPECT_TRUE(scene.load_into(w, level)) << w.error_text();
    // One frame runs before the tests begin, so that getting in does not fall on the scene's first
    // frame.
    w.step();
    gm = w.component<GameManager>("gm");
    car = w.component<CarPlayer>("car");
  }
  bool on(const char* id) { return w.by_id(id)->active_self(); }
};

TEST(CarPlayer, EnteringSwitchesToDrivingWhileTheScreenIsDark) {
  InCar c(29);
  c.gm->GuiOn();
  c.car->EnterInCar();
  EXPECT_FALSE(c.on("pauseBtn"));
  EXPECT_FALSE(c.w.component<MinimapMarker>("seat")->enabled());
  EXPECT_TRUE(c.on("fade"));
  c.w.step();
  // The AI control is gone from the object, not merely disabled, so the lookup finds nothing. The
  // user control below stays and is switched on.
  EXPECT_EQ(c.w.component<CarAIControl>("car"), nullptr);
  EXPECT_TRUE(c.on("mainCam"));  // not before the screen is dark
  c.w.run_for(1.0);
  EXPECT_FALSE(c.on("mainCam"));
  EXPECT_TRUE(c.on("carCam"));
  EXPECT_TRUE(c.on("pedals"));
  EXPECT_FALSE(c.on("joystick"));
  EXPECT_TRUE(c.w.component<Canvas>("vehicleCanvas")->enabled());
  EXPECT_TRUE(c.w.component<CarUserControl>("car")->enabled());
  EXPECT_FALSE(c.w.component<RigidBody>("car")->isKinematic);
  EXPECT_TRUE(c.w.by_id("car")->compare_tag("Player"));
  // Compares addresses: the minimap must follow the car's own transform, not one at the same
  // place.
  EXPECT_EQ(c.w.component<Minimap>("map")->followed.try_get(), &c.w.by_id("car")->transform());
  EXPECT_FALSE(c.on("seat"));
  EXPECT_FALSE(c.on("carIn"));
}

TEST(CarPlayer, ASecondPressDuringTheFadeDoesNotStartTheEntryAgain) {
  InCar c(29);
  c.car->EnterInCar();
  // At 0.8 s the screen is fully dark, where a restarted fade would show up as a clear drop in
  // alpha.
  c.w.run_for(0.8);
  const CanvasGroup& fade = *c.w.component<CanvasGroup>("fade");
  ASSERT_NEAR(fade.alpha, 1.0f, 0.01f) << "the screen is dark";
  c.car->EnterInCar();
  c.w.step();
  EXPECT_NEAR(fade.alpha, 1.0f, 0.01f) << "the fade did not start over";
}

// The marker's number does not follow from the level: level 17 shows "18", level 27 shows "26" and
// level 36 shows "36". Each pair has to be written out.
struct EntryCase {
  int level;
  const char* marker;  // "" for none
  std::vector<const char*> hidden;
};

class CarEntryByLevel : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CarEntryByLevel, ShowsTheLevelsMarkerAndHidesWhoGotIn) {
  const EntryCase& e = GetParam();
  InCar c(e.level);
  c.car->EnterInCar();
  // Slightly more than the one second after which the first test finds the switch to driving done.
  c.w.run_for(1.1);
  for (const char* n : {"18", "26", "27", "28", "30", "33", "36", "40"}) {
    const std::string id = std::string("particle") + n;
    // All eight markers are checked, so a wrong extra one fails too. For level 29 only
    // "particle28" may be on; for an empty marker none may.
    EXPECT_EQ(c.on(id.c_str()), id == std::string("particle") + e.marker && *e.marker) << id;
  }
  for (const char* m : {"mother", "father", "son", "daughter"}) {
    // The name is wrapped in a std::string because comparing two const char pointers would compare
    // addresses, not letters.
    const bool hidden = std::find_if(e.hidden.begin(), e.hidden.end(), [&](const char* h) {
                          return std::string(h) == m;
                        }) != e.hidden.end();
    EXPECT_EQ(c.on(m), !hidden) << e.level << " " << m;
  }
}

// Level 4 stands for a level with no marker of its own, where everyone stays visible. The level
// number becomes the test's name, and names must be unique, so a level can appear only once.
INSTANTIATE_TEST_SUITE_P(
    Levels, CarEntryByLevel,
    ::testing::Values(EntryCase{17, "18", {"mother", "son", "daughter", "father"}},
                      EntryCase{27, "26", {"father"}}, EntryCase{28, "27", {"father"}},
                      EntryCase{29, "28", {"mother", "son", "daughter", "father"}},
                      EntryCase{31, "30", {"mother", "son", "daughter", "father"}},
                      EntryCase{32, "33", {"mother", "son"}},
                      EntryCase{36, "36", {"mother", "son"}},
                      EntryCase{39, "40", {"mother", "son"}}, EntryCase{4, "", {}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(CarPlayer, LevelSeventeenStopsTheWalkersBeforeHidingThem) {
  InCar c(17);
  c.car->EnterInCar();
  c.w.run_for(1.1);
  for (const char* m : {"father", "son", "daughter"}) {
    // Both components are checked directly, because a hidden object alone would not show that its
    // walker had been stopped.
    EXPECT_FALSE(c.w.component<NavAgent>(m)->enabled()) << m;
    EXPECT_FALSE(c.w.component<NavMeshTest>(m)->enabled()) << m;
  }
}

}  // namespace
}  // namespace hollyfen
