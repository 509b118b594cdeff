// Route pieces: finish lines, checkpoints (on foot and handed to the car) and start positions.
#include <gtest/gtest.h>

#include "game/car/car_player.h"
#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// Route::walk_in relies on this frame length: its two frames are two physics steps, whereas
// shorter frames could go by without one that notices the overlap.
RuntimeOptions physics_frames() {
  RuntimeOptions o = World::quiet();
  o.frame_seconds = 0.02;  // one physics step per frame
  return o;
}

// A volume at (0, 0, 20) and a walker beside it that the test moves in.
json volume(const std::string& id, json component, bool active = true) {
  // Size 2 around z = 20 makes the volume span z 19 to 21. The active flag is part of the loaded
  // object, so a volume can start switched off and come up during the test.
  return {{"id", id},
          {"active", active},
          {"transform", {{"position", {0, 0, 20}}}},
          {"components",
           json::array({{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}},
                        std::move(component)})}};
}

// Waits at z = 10, well short of the volume's near face at z = 19, until walk_in moves it. Being
// kinematic, it is not pulled away by gravity in the meantime. The tag decides whether a finish
// line or checkpoint reacts to it.
json walker(const std::string& tag) {
  return {{"id", "walker"},
          {"tag", tag},
          {"transform", {{"position", {0, 0, 10}}}},
          {"components", json::array({{{"type", "RigidBody"}, {"isKinematic", true}},
                                      {{"type", "SphereCollider"}, {"radius", 0.3}}})}};
}

// Loads a finished scene and runs one frame before handing it to the test, so start-up work is
// done by then. Add every object to the scene before building a Route from it. The level number
// matters to what the scene's components do, and tests that need a particular one pass it in.
struct Route {
  World w{physics_frames()};
  GameManager* gm = nullptr;
  explicit Route(GameplayScene& scene, int level = 4) {
    EXPECT_TRUE(scene.load_into(w, level)) << w.error_text();
    w.step();
    gm = w.component<GameManager>("gm");
  }
  // Requires a walker in the scene. The two frames take 0.04 seconds, which counts towards any
  // delay that starts on entry.
  void walk_in() {
    w.by_id("walker")->transform().set_position({0, 0, 20});
    w.step(2);
  }
  // False for an object that is missing, inactive itself or under an inactive parent. Use gone to
  // tell removal from being switched off.
  bool on(const char* id) {
    SceneObject* o = w.by_id(id);
    return o && o->active_in_hierarchy();
  }
  bool gone(const char* id) { return w.by_id(id) == nullptr; }
};

TEST(LevelFinisher, PlayerWinsAfterTheDelayAndTheLineIsRemoved) {
  GameplayScene scene;
  scene.add(volume("finish", {{"type", "LevelFinisher"}, {"WinDelay", 1.5}}));
  scene.add(walker("Player"));
  Route r(scene);
  r.gm->GuiOn();
  r.walk_in();
  EXPECT_FALSE(r.on("pauseBtn"));
  // Entry has used up to 0.04 seconds. Adding 1.3 gives at most 1.34, short of the 1.5 delay, and
  // adding 0.3 more gives about 1.64, past it. The coins must therefore go from 0 to 20 between
  // the two readings.
  r.w.run_for(1.3);
  EXPECT_EQ(r.w.prefs().get_int("TotalCoins"), 0);
  r.w.run_for(0.3);
  EXPECT_EQ(r.w.prefs().get_int("TotalCoins"), 20);
  // The payout comes first; the line's removal is checked one frame later.
  r.w.step();
  EXPECT_TRUE(r.gone("finish"));
}

// The line that comes up after a task says where to go; one without a statement leaves the
// line as it was.
TEST(LevelFinisher, ItsStatementTakesTheInformationLineWhenItComesUp) {
  for (const std::string statement : {"Walk out of the shop", ""}) {
    SCOPED_TRACE("statement \"" + statement + "\"");
    GameplayScene scene;
    // Loaded switched off, so that the line comes up only after the test has written its own text.
    // One active from the start would have set its statement before that.
    scene.add(volume("finish", {{"type", "LevelFinisher"}, {"statement", statement}}, false));
    Route r(scene);
    r.gm->LevelInfoText->text = "Pay at the checkout";
    r.w.by_id("finish")->set_active(true);
    r.w.step();
    EXPECT_EQ(r.gm->LevelInfoText->text, statement.empty() ? "Pay at the checkout" : statement);
  }
}

TEST(LevelFinisher, OtherTagsAreIgnored) {
  GameplayScene scene;
  scene.add(volume("finish", {{"type", "LevelFinisher"}}));
  scene.add(walker("OtherPlayers"));
  Route r(scene);
  r.walk_in();
  r.w.run_for(0.5);
  EXPECT_EQ(r.w.prefs().get_int("TotalCoins"), 0);
  EXPECT_FALSE(r.gone("finish"));
}

TEST(LevelFinisher, CarFinishBrakesTheCarAndHidesItsControls) {
  GameplayScene scene;
  scene.add(volume("finish", {{"type", "LevelFinisher"}, {"CarFinish", true}, {"WinDelay", 2}}));
  scene.add(walker("Player"));
  Route r(scene, 17);
  // Driving controls are turned on first, so the disabled canvas below is the finish line's work.
  r.gm->CarControls();
  // The walker is what enters the line, yet the braking is read on the scene's car. Entry takes
  // 0.04 seconds of a 2 second delay, so both effects show well before the win is due.
  r.walk_in();
  EXPECT_FLOAT_EQ(r.w.component<RigidBody>("car")->drag, 6.0f);
  EXPECT_FALSE(r.w.component<Canvas>("vehicleCanvas")->enabled());
}

// The next checkpoint and the new arrow start off and the old arrow on, so each has a change to
// show. With no_point false the next checkpoint comes up on entry; with it true that is left to
// the car. The caller adds the walker, whose tag is what the tests vary.
GameplayScene checkpoint_scene(bool no_point) {
  GameplayScene scene;
  scene.add({{"id", "next"}, {"active", false}});
  scene.add({{"id", "arrow"}, {"active", false}});
  scene.add({{"id", "oldArrow"}, {"active", true}});
  scene.add(volume("check", {{"type", "Checkpoint"},
                             {"nextCheckpoint", "@next"},
                             {"NoPoint", no_point},
                             {"EnableObjects", {"@arrow"}},
                             {"DisableObjects", {"@oldArrow"}}}));
  return scene;
}

TEST(Checkpoint, ReachedByThePlayerSwitchesListsAndBringsUpTheNext) {
  GameplayScene scene = checkpoint_scene(false);
  scene.add(walker("Player"));
  Route r(scene);
  r.walk_in();
  EXPECT_TRUE(r.on("arrow"));
  EXPECT_FALSE(r.on("oldArrow"));
  EXPECT_TRUE(r.on("next"));
  r.w.step();
  EXPECT_TRUE(r.gone("check"));
}

TEST(Checkpoint, FamilyMemberPassingDoesNothing) {
  GameplayScene scene = checkpoint_scene(false);
  scene.add(walker("OtherPlayers"));
  Route r(scene);
  r.walk_in();
  EXPECT_FALSE(r.on("next"));
  EXPECT_TRUE(r.on("oldArrow"));
  EXPECT_FALSE(r.gone("check"));
}

// The car with what getting in needs: the driving components and the seat trigger's marker.
void make_drivable(GameplayScene& scene) {
  scene.add({{"id", "seat"}, {"components", json::array({{{"type", "MinimapMarker"}}})}});
  json& car = scene.object("car");
  // Replaces the car's component list outright, so everything the car needs has to be listed here.
  // It must be done before the scene is loaded into a Route.
  car["components"] =
      json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"mass", 1200}},
                   {{"type", "BoxCollider"}, {"center", {0, 0.85, 0}}, {"size", {1.8, 0.7, 4.2}}},
                   {{"type", "CarController"}},
                   {{"type", "CarUserControl"}, {"enabled", false}},
                   {{"type", "CarAIControl"}},
                   {{"type", "CarPlayer"}, {"SitPlayer", "@seat"}}});
}

TEST(Checkpoint, NoPointHandsNextCheckpointToTheCar) {
  GameplayScene scene = checkpoint_scene(true);
  scene.add(walker("Player"));
  make_drivable(scene);
  Route r(scene, 4);  // no family member gets in on this level
  r.walk_in();
  EXPECT_TRUE(r.on("arrow"));
  EXPECT_FALSE(r.on("next"));
  // Two seconds with nobody getting in show that the checkpoint waits for the car and not for the
  // clock.
  r.w.run_for(2.0);
  EXPECT_FALSE(r.on("next"));
  // Stops the test here if there is no CarPlayer, since the next line uses the result directly.
  ASSERT_TRUE(r.w.runtime().find<CarPlayer>());
  r.w.runtime().find<CarPlayer>()->EnterInCar();
  // Off at 0.9 seconds after getting in and on at 1.1, so the two readings bracket a delay of
  // about one second.
  r.w.run_for(0.9);
  EXPECT_FALSE(r.on("next"));
  r.w.run_for(0.2);
  EXPECT_TRUE(r.on("next"));
}

// Starts at (5, 0, 5), about 3.6 units from the marker at (2, 0, 3), so a member that was not
// placed fails the distance check. Both walking components start disabled.
json nav_member(const std::string& id) {
  return {{"id", id},
          {"transform", {{"position", {5, 0, 5}}}},
          {"components", json::array({{{"type", "NavAgent"}, {"enabled", false}},
                                      {{"type", "NavMeshTest"}, {"enabled", false}}})}};
}

TEST(PositionInitiate, PlacesTheMemberAndSendsItWalkingOnlyWhenAsked) {
  for (bool navigate : {false, true}) {
    GameplayScene scene;
    json member = nav_member("aunt");
    // Loaded inactive, so being active after the first frame is the marker's doing.
    member["active"] = false;
    scene.add(member);
    scene.add({{"id", "dest"}, {"transform", {{"position", {9, 0, 9}}}}});
    scene.add({{"id", "marker"},
               {"transform", {{"position", {2, 0, 3}}, {"rotation", {0, 90, 0}}}},
               {"components", json::array({{{"type", "PositionInitiate"},
                                            {"Player", "@aunt"},
                                            {"Navigate", navigate},
                                            {"Destination", "@dest"}}})}});
    Route r(scene);
    SceneObject& aunt = *r.w.by_id("aunt");
    EXPECT_TRUE(aunt.active_self());
    // Placed on the marker; a walker has taken its first step of the frame since.
    EXPECT_LT(glm::length(aunt.transform().position() - glm::vec3(2, 0, 3)),
              navigate ? 0.2f : 0.01f)
        << navigate;
    EXPECT_EQ(aunt.get_component<NavAgent>()->enabled(), navigate);
    EXPECT_EQ(aunt.get_component<NavMeshTest>()->enabled(), navigate);
    // The marker names a destination in both passes, but it is handed to the member only when
    // Navigate is set; otherwise the member's own reference stays empty.
    EXPECT_EQ(aunt.get_component<NavMeshTest>()->Destination.try_get(),
              navigate ? &r.w.by_id("dest")->transform() : nullptr);
  }
}

}  // namespace
}  // namespace hollyfen
