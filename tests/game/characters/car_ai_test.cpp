/*
 * Checks the component that turns a parked car into a driving one. The town scene holds a
 * kinematic car with its controller and AI driver off, plus a separate driver object that refers
 * to it; stepping the world must switch all of that over. A second test covers the two ways a
 * scene can be wrong: no car reference at all, and a car lacking a needed component.
 */
#include "game/characters/car_ai.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A parked car: kinematic, its controller and AI driver off.
constexpr const char* kTown = R"({ "objects": [
  { "id": "road", "name": "Road", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [160, 1, 160] } ] },
  { "id": "wp0", "name": "Waypoint0", "transform": { "position": [0, 0, 40] } },
  { "id": "wp1", "name": "Waypoint1", "transform": { "position": [40, 0, 40] } },
  { "id": "car", "name": "Car", "transform": { "position": [0, 0.2, 0] },
    "components": [ { "type": "RigidBody", "mass": 1200, "drag": 0.05, "isKinematic": true },
                    { "type": "BoxCollider", "center": [0, 0.85, 0], "size": [1.8, 0.7, 4.2] },
                    { "type": "CarController", "enabled": false },
                    { "type": "CarAIControl", "enabled": false, "route": ["@wp0", "@wp1"] } ] },
  { "id": "driver", "name": "Driver", "components": [ { "type": "CarAI", "theCar": "@car" } ] } ] })";

TEST(CarAI, SwitchesTheCarAndItsDriverOnAndTheCarDrivesOff) {
  World w;
  ASSERT_TRUE(w.load(kTown)) << w.error_text();
  // One frame must be enough for the whole switch: both components on and the body no longer
  // kinematic, so that physics can move it.
  w.step();
  EXPECT_TRUE(w.component<CarController>("car")->enabled());
  EXPECT_TRUE(w.component<CarAIControl>("car")->enabled());
  EXPECT_FALSE(w.component<RigidBody>("car")->isKinematic);
  // The car starts at z = 0 and the first waypoint lies at z = 40, so passing z = 5 proves the
  // direction without depending on exact acceleration.
  w.run_for(4.0);
  EXPECT_GT(w.by_id("car")->transform().position().z, 5.0f) << "driving towards the first waypoint";
}

TEST(CarAI, TheCarIsRequiredAndMustBeDrivable) {
  World w;
  // A missing reference makes the load itself fail, with the reason in error_text().
  EXPECT_FALSE(w.load(
      R"({ "objects": [ { "id": "d", "name": "D", "components": [ { "type": "CarAI" } ] } ] })"));
  EXPECT_NE(w.error_text().find("missing required reference theCar of CarAI"), std::string::npos)
      << w.error_text();
  // Here the reference resolves, but the car has no CarAIControl. The message names all three
  // needed components whichever one is absent, and it must be the only problem found.
  const auto problems = w.lint(R"({ "objects": [
    { "id": "car", "name": "Car", "components": [ { "type": "RigidBody" }, { "type": "CarController" } ] },
    { "id": "d", "name": "D", "components": [ { "type": "CarAI", "theCar": "@car" } ] } ] })");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].str().find(
                "/theCar: the car needs a CarController, a CarAIControl and a RigidBody"),
            std::string::npos)
      << problems[0].str();
}

}  // namespace
}  // namespace hollyfen
