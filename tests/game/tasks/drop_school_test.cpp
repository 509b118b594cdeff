// The drop-off stop: the car's short halt, who gets out where, and who walks off when.
#include "game/tasks/drop_school.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Drives a car into a stop and follows who gets out, where they are put and who sets off walking.
// The stop slows the car for a second and then lets the flagged children out one after the other,
// each walking a second after getting out; flagged parents are placed and given a destination but
// not set walking. The fixture takes the flags as json and can leave the car without a body. Times
// in the tests count from the moment the car is put inside.
struct DropOff : TaskScene {
  explicit DropOff(json flags, bool car_has_body = true) {
    g.object("car")["tag"] = "Player";
    g.object("car")["components"].push_back({{"type", "BoxCollider"}, {"size", {1.8, 1, 4}}});
    // Takes out the first component, which relies on the body being first in the base scene's
    // list; the collider added just above is at the end and stays, so the car still has a shape to
    // enter with.
    if (!car_has_body) g.object("car")["components"].erase(0);
    for (const char* m : {"son", "daughter", "father", "mother"}) make_walker(m);
    add(thing("nextMarker", false));
    add(thing("gate", true, {0, 0, 18}));
    add(thing("sonOut", true, {6, 0, 12}));
    add(thing("daughterOut", true, {7, 0, 12}));
    add(thing("fatherOut", true, {8, 0, 12}));
    add(thing("motherOut", true, {14, 0, 16}));
    json stop = {{"type", "DropSchool"},
                 {"nextParticle", "@nextMarker"},
                 {"Destination", "@gate"},
                 {"SonPositionOut", "@sonOut"},
                 {"DaghterPositionOut", "@daughterOut"},
                 {"FatherPositionOut", "@fatherOut"},
                 {"MotherPositionOut", "@motherOut"}};
    for (auto& [k, v] : flags.items()) stop[k] = v;
    add(volume("stop", kInside, json::array({stop})));
    // The children start hidden, so their becoming active is the sign that they got out.
    for (const char* m : {"son", "daughter"}) g.object(m)["active"] = false;
    EXPECT_TRUE(load()) << w.error_text();
  }
  // Navigation needs both the agent and the component that gives it a destination, so one alone
  // does not count as walking.
  bool walking(const char* m) {
    return get<NavAgent>(m).enabled() && get<NavMeshTest>(m).enabled();
  }
  // Where it stands on the ground (a member put down above the floor settles onto it).
  glm::vec2 at(const char* id) {
    const glm::vec3 p = obj(id).transform().position();
    return {p.x, p.z};
  }
};

TEST(DropSchool, OnlyTheDaughterGetsOutAndWalksASecondLater) {
  DropOff t(json{{"DaughterOut", true}});
  // Kept to compare after she is placed, since the marker's own rotation must not be copied onto
  // her.
  const glm::quat turned = t.obj("daughter").transform().rotation();
  t.put("car", kInside);
  EXPECT_FLOAT_EQ(t.get<RigidBody>("car").drag, 5.0f);
  EXPECT_FALSE(t.get<BoxCollider>("stop").enabled());
  EXPECT_EQ(t.get<DropSchool>("stop").temp.try_get(), &t.obj("car"));
  // The waits add up to 0.9, 1.1 and 2.1 s: before the release, after it, and after the second in
  // which she stands still.
  t.w.run_for(0.9);
  EXPECT_FALSE(t.on("daughter"));
  t.w.run_for(0.2);
  EXPECT_FLOAT_EQ(t.get<RigidBody>("car").drag, 0.05f) << "released after 1 s";
  EXPECT_TRUE(t.on("daughter"));
  EXPECT_NEAR(glm::distance(t.at("daughter"), t.at("daughterOut")), 0.0f, 0.05f);
  EXPECT_EQ(t.obj("daughter").transform().rotation(), turned) << "only her position is set";
  EXPECT_EQ(t.get<NavMeshTest>("daughter").Destination.try_get(), &t.obj("gate").transform());
  EXPECT_FALSE(t.walking("daughter"));
  EXPECT_FALSE(t.on("nextMarker"));
  t.w.run_for(1.0);
  EXPECT_TRUE(t.walking("daughter"));
  EXPECT_TRUE(t.on("nextMarker"));
  EXPECT_FALSE(t.on("son")) << "whose flag is off is left as he is";
}

TEST(DropSchool, TheWholeFamilyGetsOutButOnlyTheChildrenAreSentWalking) {
  DropOff t(
      json{{"SonOut", true}, {"DaughterOut", true}, {"FatherOut", true}, {"MotherOut", true}});
  t.put("car", kInside);
  // The son is out at 1 s; at 2 s he walks and the daughter gets out; at 3 s she walks. The checks
  // come 0.1 s after each of these.
  t.w.run_for(1.1);
  EXPECT_TRUE(t.on("son"));
  EXPECT_FALSE(t.on("daughter"));
  t.w.run_for(1.0);
  EXPECT_TRUE(t.walking("son"));
  EXPECT_TRUE(t.on("daughter"));
  t.w.run_for(1.0);
  EXPECT_TRUE(t.walking("daughter"));
  for (const char* m : {"father", "mother"}) {
    EXPECT_NEAR(
        glm::distance(t.at(m), t.at(m == std::string("father") ? "fatherOut" : "motherOut")), 0.0f,
        0.05f)
        << m;
    EXPECT_EQ(t.get<NavMeshTest>(m).Destination.try_get(), &t.obj("gate").transform()) << m;
    EXPECT_FALSE(t.walking(m)) << m << ": the parents' navigation is not switched on here";
  }
  EXPECT_TRUE(t.on("nextMarker"));
  // Gives the stop one more step to be removed before it is looked up by id.
  t.w.step();
  EXPECT_EQ(t.w.by_id("stop"), nullptr);
}

TEST(DropSchool, ACarWithoutABodyLeavesTheStopWaiting) {
  DropOff t(json{{"SonOut", true}}, false);
  t.put("car", kInside);
  // Past the times at which a working stop would have let the son out and sent him off. The
  // collider stays enabled, unlike in a stop that has begun.
  t.w.run_for(2.5);
  EXPECT_TRUE(t.get<BoxCollider>("stop").enabled());
  EXPECT_FALSE(t.on("son"));
  EXPECT_FALSE(t.on("nextMarker"));
}

TEST(DropSchool, LintWantsAPlaceForWhoeverGetsOut) {
  // This scene is only linted and never loaded, so it needs no real family: one object serves as
  // both marker and destination, and the flagged son has no place to get out.
  TaskScene t;
  t.add(thing("m"));
  t.add(volume("stop", kInside,
               json::array({{{"type", "DropSchool"},
                             {"nextParticle", "@m"},
                             {"Destination", "@m"},
                             {"SonOut", true}}})));
  t.w.set_assets(testing::GameplayScene::assets());
  bool found = false;
  for (const auto& p : t.w.lint(t.g.data().dump()))
    found |= p.pointer.find("SonPositionOut") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace hollyfen
