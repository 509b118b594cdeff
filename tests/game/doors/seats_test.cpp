// Seats: the accepted character stops, the chair slides away, the glide onto the marker, the
// sit-down, the lists after the delay (lost when the seat is gone first), and the car-entry
// spot by the family car.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/nav_mesh_test.h"
#include "game/characters/player_animation_c.h"
#include "game/characters/player_input_controller_c.h"
#include "game/characters/player_move.h"
#include "game/doors/chair_back.h"
#include "game/doors/door_scene.h"
#include "game/doors/sit_here.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// The seat's volume at (6, 1, 5), its marker a little behind and turned 90 degrees, a chair
// behind that; the seat switches the television on and the lamp off.
struct SeatCase {
  // The son's case clears this, and there the joystick and the mother's movement stay on. With the
  // default, the joystick, run and pause buttons all go off.
  bool player_sit = true;
  bool chair = false;
  bool finish = false;
  // Seconds from the arrival until Enables and Disables are applied. This runs alongside the
  // sitting rather than after it, so either of the two can finish first.
  int delay = 1;
  std::string who = "mother";
};

GameplayScene seat_scene(const SeatCase& c) {
  GameplayScene g;
  json seat = {{"type", "SitHere"},
               {"anim", "Sit"},
               {"SittingPosition", "@seatMark"},
               {"Player", "@" + c.who},
               {"PlayerSit", c.player_sit},
               {"finish", c.finish},
               {"Enables", {"@tv"}},
               {"Disables", {"@lamp"}},
               {"Delay", c.delay}};
  // The key is added only on request, so the other cases leave the reference out of the seat
  // altogether. The chair object itself is in the scene either way.
  if (c.chair) seat["Chair"] = "@chair";
  g.add({{"id", "seat"},
         {"name", "Seat"},
         {"transform", {{"position", {6, 1, 5}}}},
         {"components",
          json::array(
              {{{"type", "BoxCollider"}, {"size", {1.5, 2, 1.5}}, {"isTrigger", true}}, seat})}});
  g.add({{"id", "seatMark"},
         {"name", "SeatMark"},
         {"transform", {{"position", {6, 0.4, 6}}, {"rotation", {0, 90, 0}}}}});
  // ChairBack starts disabled, so the chair stands still until the seat enables it. Speed 1 for a
  // delay of 0.5 gives 0.5 m of travel, which the chair test measures.
  g.add({{"id", "chair"},
         {"name", "Chair"},
         {"transform", {{"position", {6, 0, 6.5}}}},
         {"components", json::array({{{"type", "ChairBack"},
                                      {"enabled", false},
                                      {"speed", 1},
                                      {"delay", 0.5},
                                      {"back", true}}})}});
  g.add({{"id", "tv"}, {"name", "TV"}, {"active", false}});
  g.add({{"id", "lamp"}, {"name", "Lamp"}});
  // The mother gets neither component. Both start disabled, so a test that wants a walking
  // character has to switch them on itself.
  for (const char* m : {"father", "son"}) {
    g.object(m)["components"].push_back({{"type", "NavAgent"}, {"enabled", false}});
    g.object(m)["components"].push_back({{"type", "NavMeshTest"}, {"enabled", false}});
  }
  return g;
}

// Loads a seat scene and runs one frame, so each test begins with a settled world. The world owns
// the objects and `who` only points at the seat's own character. Apart from seat_gone, the helpers
// use lookups unchecked, so the ids given to them must exist.
struct Seat {
  World w;
  SceneObject* who = nullptr;
  explicit Seat(const SeatCase& c) {
    GameplayScene g = seat_scene(c);
    // A gtest ASSERT cannot be used in a constructor, so a failed load is recorded here together
    // with the loader's message.
    EXPECT_TRUE(testing::load_with_doors(w, g, 2)) << w.error_text();
    w.step();
    who = w.by_id(c.who);
  }
  // Into the seat's volume; the contact is seen at the next physics step.
  void arrive(const char* id, int frames = 2) {
    // The volume is 1.5 x 2 x 1.5 around (6, 1, 5), so it covers x 5.25 to 6.75, y 0 to 2 and z
    // 4.25 to 5.75. This point lies on its floor, at the centre.
    w.by_id(id)->transform().set_position({6, 0, 5});
    w.step(frames);
  }
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
  // A removed object is no longer found by its id. Once this is true, the SitHere component must
  // not be looked up any more.
  bool seat_gone() { return w.by_id("seat") == nullptr; }
  // True as soon as one of the three components is enabled. Expecting false therefore demands that
  // all three are off, while expecting true is satisfied by one.
  bool movement_on(const char* id) {
    return w.component<PlayerMove>(id)->enabled() ||
           w.component<PlayerInputControllerC>(id)->enabled() ||
           w.component<PlayerAnimationC>(id)->enabled();
  }
  const std::string& state(const char* id) {
    return w.component<AnimationController>(id)->current_state();
  }
  // The marker is an object of its own, so the distance can still be measured after the seat has
  // been removed. From the arrival point it is sqrt(1 + 0.4 * 0.4), about 1.08 m.
  float to_marker() {
    return glm::distance(who->transform().position(), w.by_id("seatMark")->transform().position());
  }
};

// The timeline without a chair: stopped on arrival, the glide starts at 1 s, and at 2 s the
// character sits and the seat goes. The run times below add up to moments just before and just
// after those marks.
TEST(SitHere, ThePlayerLosesTheControlsIsGlidedOntoTheSeatAndSitsTwoSecondsLater) {
  Seat s({});
  // Set beforehand so that the check after the arrival shows the seat clearing it, not merely that
  // it was never set.
  s.w.component<AnimationController>("mother")->set_bool("walk", true);
  s.arrive("mother");
  EXPECT_FALSE(s.w.component<AnimationController>("mother")->get_bool("walk"));
  EXPECT_FALSE(s.on("joystick"));
  EXPECT_FALSE(s.on("runBtn"));
  EXPECT_FALSE(s.on("pauseBtn"));
  EXPECT_FALSE(s.movement_on("mother"));
  EXPECT_EQ(s.w.component<SitHere>("seat")->temp, s.who);
  const float start = s.to_marker();

  // The two frames of arrive add about 0.03 s, so this stops at roughly 0.93 s, still short of the
  // first second.
  s.w.run_for(0.9);
  EXPECT_NEAR(s.to_marker(), start, 1e-3f) << "she stands still for the first second";
  EXPECT_FALSE(s.w.component<SitHere>("seat")->LerpToSit);
  s.w.run_for(0.2);
  EXPECT_TRUE(s.on("tv"));  // Delay 1
  EXPECT_FALSE(s.on("lamp"));
  EXPECT_TRUE(s.w.component<SitHere>("seat")->LerpToSit);
  EXPECT_LT(s.to_marker(), start);

  s.w.run_for(0.95);
  EXPECT_EQ(s.state("mother"), "Sit");
  EXPECT_TRUE(s.seat_gone());
  EXPECT_NEAR(s.to_marker() / start, 0.05f, 0.02f) << "the glide covers about 95 % of the way";
  // The turn stops short just as the position does: 5 % of 90 degrees is 4.5, which the tolerance
  // of 6 admits.
  EXPECT_NEAR(s.who->transform().euler_angles().y, 90.0f, 6.0f);
  const glm::vec3 seated = s.who->transform().position();
  s.w.run_for(1.0);
  // An exact comparison on purpose: even a tiny leftover movement during the extra second would
  // fail it.
  EXPECT_EQ(s.who->transform().position(), seated) << "the glide ended with the seat";
  EXPECT_FALSE(s.movement_on("mother")) << "control comes back from the level's next step";
  // Faults in components end up in the log instead of stopping the test, so they have to be looked
  // for explicitly.
  EXPECT_FALSE(s.w.log().contains("fault in"));
}

// With a chair, each stage after the first second moves back by one: the chair is enabled at 1 s,
// the glide starts at 2 s and the character sits at 3 s.
TEST(SitHere, AChairSlidesBackFirstAndTheSittingTakesASecondLonger) {
  Seat s({.chair = true});
  const glm::vec3 chair_at = s.w.by_id("chair")->transform().position();
  s.arrive("mother");
  s.w.run_for(0.9);
  EXPECT_FALSE(s.w.component<ChairBack>("chair")->enabled());
  // Now at about 1.93 s. The chair started near 1 s and moves for 0.5 s, so it has already stopped
  // and its full travel can be measured.
  s.w.run_for(1.0);
  EXPECT_TRUE(s.w.component<ChairBack>("chair")->enabled());
  EXPECT_FALSE(s.w.component<SitHere>("seat")->LerpToSit) << "the chair gets its second";
  const glm::vec3 moved = s.w.by_id("chair")->transform().position() - chair_at;
  // The unrotated chair's back is -z. At 60 fps it covers about 0.017 m a frame, so the tolerance
  // is less than two frames of movement.
  EXPECT_NEAR(moved.z, -0.5f, 0.03f) << "0.5 s at 1 m/s along its own back";
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
  s.w.run_for(0.2);
  EXPECT_TRUE(s.w.component<SitHere>("seat")->LerpToSit);
  // About 2.93 s after the arrival, just before the sit-down; the next 0.15 s crosses the 3 s
  // mark.
  s.w.run_for(0.8);
  EXPECT_NE(s.state("mother"), "Sit");
  EXPECT_FALSE(s.seat_gone());
  s.w.run_for(0.15);
  EXPECT_EQ(s.state("mother"), "Sit");
  EXPECT_TRUE(s.seat_gone());
}

TEST(SitHere, AWalkingFamilyMemberStopsAtOnceAndKeepsTheInterface) {
  Seat s({.player_sit = false, .who = "son"});
  auto* agent = s.w.component<NavAgent>("son");
  auto* steering = s.w.component<NavMeshTest>("son");
  // The steering keeps a pointer to the target's transform, so the target has to stay in the scene
  // while the son walks.
  steering->Destination = &s.w.by_id("target")->transform();
  agent->set_enabled(true);
  steering->set_enabled(true);
  s.w.run_for(0.5);
  // The son must really be walking here, otherwise the check that the seat clears the bool would
  // prove nothing.
  ASSERT_TRUE(s.w.component<AnimationController>("son")->get_bool("walk"));

  s.arrive("son");
  EXPECT_FALSE(s.w.component<AnimationController>("son")->get_bool("walk"));
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(steering->enabled());
  EXPECT_FALSE(s.movement_on("son"));
  EXPECT_TRUE(s.on("joystick")) << "the player's controls are not the son's seat's business";
  EXPECT_TRUE(s.movement_on("mother"));
  s.w.run_for(2.1);
  EXPECT_EQ(s.state("son"), "Sit");
  EXPECT_LT(s.to_marker(), 0.2f);
}

TEST(SitHere, SomeoneElseWalkingThroughIsIgnored) {
  Seat s({});
  s.arrive("father");
  // Longer than both the delay of 1 s and the sitting of 2 s, so anything started by mistake would
  // have shown by the end.
  s.w.run_for(3.0);
  EXPECT_FALSE(s.seat_gone());
  EXPECT_FALSE(s.w.component<SitHere>("seat")->temp);
  EXPECT_FALSE(s.on("tv"));
  EXPECT_TRUE(s.on("joystick"));
  EXPECT_TRUE(s.movement_on("mother"));
}

// The seat is removed once the character sits and its lists are switched, whichever comes
// last: a Delay longer than the sitting still switches the lists and completes the level.
TEST(SitHere, AFinishingSeatCompletesTheLevelAfterItsDelayEvenWhenItOutlastsTheSitting) {
  struct Case {
    bool chair;
    int delay;
  };
  // The sitting takes 2 s without a chair and 3 s with one.
  for (const Case c :
       {Case{false, 1}, Case{false, 3}, Case{true, 2}, Case{true, 4}, Case{true, 6}}) {
    SCOPED_TRACE(std::string(c.chair ? "with" : "without") + " chair, delay " +
                 std::to_string(c.delay));
    const int sitting = c.chair ? 3 : 2;
    Seat s({.chair = c.chair, .finish = true, .delay = c.delay});
    s.arrive("mother");
    // Stops 0.1 s before the delay, less the two frames of arrive; the 0.2 s run further down then
    // crosses it.
    s.w.run_for(c.delay - 0.1);
    EXPECT_EQ(s.w.prefs().get_int("TotalCoins"), 0);
    EXPECT_FALSE(s.on("tv"));
    EXPECT_EQ(s.seat_gone(), false) << "the seat waits for its lists";
    // Already seated only when the delay outlasts the sitting. Without a chair, delay 3 is checked
    // at 2.9 s, after the sit-down at 2 s; with a chair, delay 2 is checked at 1.9 s, before the
    // one at 3 s. No case has the two equal, so the order is clear.
    EXPECT_EQ(s.state("mother") == "Sit", c.delay > sitting);
    s.w.run_for(0.2);
    EXPECT_EQ(s.w.prefs().get_int("TotalCoins"), 20) << "the success routine has begun";
    EXPECT_TRUE(s.on("successCam"));
    EXPECT_TRUE(s.on("tv"));
    EXPECT_FALSE(s.on("lamp"));
    // Enough for the slowest remainder: with a chair and delay 2, the sit-down is still about a
    // second away at this point. It also leaves time for a second payment to show.
    s.w.run_for(3.0);
    EXPECT_TRUE(s.seat_gone());
    EXPECT_EQ(s.state("mother"), "Sit");
    EXPECT_EQ(s.w.prefs().get_int("TotalCoins"), 20) << "paid once";
  }
}

TEST(SitHere, ASeatSeatsItsCharacterOnce) {
  // A delay of 5 keeps the seat in place well after the sit-down at 2 s, so its volume can be
  // entered a second time.
  Seat s({.delay = 5});
  s.arrive("mother");
  s.w.run_for(2.5);  // seated; the seat waits for its lists
  ASSERT_FALSE(s.seat_gone());
  // Taking her out for two frames ends the first contact, which makes the next arrival a new
  // entry.
  s.w.by_id("mother")->transform().set_position({0, 0, 0});
  s.w.step(2);
  s.arrive("mother");
  s.w.run_for(1.0);
  // The arrival puts her at z 5 and the marker is at z 6, so a second glide would have raised this
  // value.
  EXPECT_FLOAT_EQ(s.w.by_id("mother")->transform().position().z, 5.0f) << "no second glide";
}

TEST(SitHere, TheSceneMustNameTheSeatAndItsCharacter) {
  for (const char* field : {"SittingPosition", "Player"}) {
    SCOPED_TRACE(field);
    GameplayScene g = seat_scene({});
    // Only one field is taken out per round, so the error has to name exactly that field.
    g.component("seat", "SitHere").erase(field);
    World w;
    EXPECT_FALSE(testing::load_with_doors(w, g, 2));
    EXPECT_NE(
        w.error_text().find(std::string("missing required reference ") + field + " of SitHere"),
        std::string::npos)
        << w.error_text();
  }
}

TEST(ChairBack, MovesAlongEachOfItsOwnAxesThatIsSetUntilItsDelayIsOver) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "chair", "name": "Chair", "transform": { "rotation": [0, 90, 0] },
      "components": [ { "type": "ChairBack", "enabled": false, "speed": 2, "delay": 1,
                        "back": true, "left": true } ] } ] })"))
      << w.error_text();
  Transform& t = w.by_id("chair")->transform();
  // Deliberately not normalised: each axis that is set gets the full speed, so the chair covers
  // sqrt(2) times the distance of a single axis. The yaw of 90 degrees tells the chair's own axes
  // from the world's.
  const glm::vec3 diagonal = -t.forward() - t.right();
  w.run_for(1.0);
  EXPECT_EQ(t.position(), glm::vec3(0.0f)) << "disabled in the scene: still";
  w.component<ChairBack>("chair")->set_enabled(true);
  // Speed 2 for 0.5 s is 1 m along each axis, hence the diagonal times 1.
  w.run_for(0.5);
  EXPECT_NEAR(glm::distance(t.position(), diagonal * 1.0f), 0.0f, 0.05f);
  // The chair has now been enabled for 2.5 s but moved for only the first one: 2 m along each
  // axis. The second it spent disabled did not use up its delay.
  w.run_for(2.0);
  EXPECT_TRUE(w.component<ChairBack>("chair")->stop);
  EXPECT_NEAR(glm::distance(t.position(), diagonal * 2.0f), 0.0f, 0.05f);
}

// The spot by the car shows the car-entry button while the player stands in it; the button
// gets the player into the car, which hides the spot and the button.
TEST(SitPlayer, ShowsTheCarEntryButtonWhileThePlayerStandsThereAndTheButtonEntersTheCar) {
  GameplayScene g;
  g.add({{"id", "carSpot"},
         {"name", "CarSpot"},
         {"transform", {{"position", {18, 1, 0}}}},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}},
                       {{"type", "SitPlayer"}},
                       {{"type", "MinimapMarker"}}})}});
  // Assigns the whole list instead of appending, so the car has exactly these components whatever
  // the base scene gave it.
  g.object("car")["components"] =
      json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"mass", 1200}},
                   {{"type", "CarController"}},
                   {{"type", "CarUserControl"}, {"enabled", false}},
                   {{"type", "CarPlayer"}, {"SitPlayer", "@carSpot"}}});
  g.component("carIn", "Button")["onClick"] = json::array({{{"call", "@car.EnterInCar"}}});
  World w;
  ASSERT_TRUE(testing::load_with_doors(w, g, 2)) << w.error_text();
  w.step();
  auto on = [&](const char* id) { return w.by_id(id)->active_in_hierarchy(); };
  auto put = [&](const char* id, glm::vec3 at) {
    w.by_id(id)->transform().set_position(at);
    w.step(3);
  };

  // The spot spans x 17 to 19. The son stays inside it for the rest of the test, so the button
  // later hides although he is still there.
  put("son", {18, 0, 0});
  EXPECT_FALSE(on("carIn")) << "only the player";
  put("mother", {18.5f, 0, 0});
  EXPECT_TRUE(on("carIn"));
  put("mother", {10, 0, 0});
  EXPECT_FALSE(on("carIn"));
  put("mother", {18.5f, 0, 0});
  // The click goes through the interface to the onClick bound above, so the wiring from button to
  // car is tested as well.
  ASSERT_TRUE(w.runtime().service<Ui>().click(*w.by_id("carIn")));
  w.run_for(1.1);
  EXPECT_EQ(w.by_id("car")->tag(), "Player");
  EXPECT_FALSE(on("carSpot"));
  EXPECT_FALSE(on("carIn"));
  w.step(3);
  EXPECT_FALSE(on("carIn")) << "the spot is gone, so the button stays hidden";
}

}  // namespace
}  // namespace hollyfen
