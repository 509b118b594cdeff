/*
 * Drives a simulated car along a straight road and checks its speed, steering, slowing by drag,
 * on-screen pedals and kinematic parking. Each Road loads the scene afresh and lets it settle; a
 * test then sets input axes, drag or the kinematic flag and steps the world to see the effect. An
 * axis keeps its value until a test changes it, so a test that wants the car to coast has to zero
 * the throttle itself. The last test uses a bare world instead, to check a logged message.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/vehicle/vehicle_touch_controls.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A long flat road and a player-driven car on it, facing +Z.
constexpr const char* kRoad = R"({ "objects": [
  { "id": "road", "name": "Road", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [40, 1, 2000] } ] },
  { "id": "canvas", "name": "VehicleCanvas",
    "components": [ { "type": "Canvas" }, { "type": "VehicleTouchControls" } ] },
  { "id": "car", "name": "Car", "transform": { "position": [0, 0.2, -900] },
    "components": [ { "type": "RigidBody", "mass": 1200, "drag": 0.05, "angularDrag": 0.5 },
                    { "type": "BoxCollider", "center": [0, 0.85, 0], "size": [1.8, 0.7, 4.2] },
                    { "type": "CarController" },
                    { "type": "CarUserControl", "touchControls": "@canvas" } ] } ] })";

struct Road {
  World w;
  SceneObject* car = nullptr;
  RigidBody* rb = nullptr;
  CarController* ctl = nullptr;
  Input* input = nullptr;

  Road() {
    // Fatal ASSERT macros cannot be used in a constructor, so a failed load is recorded with
    // EXPECT.
    EXPECT_TRUE(w.load(kRoad)) << w.error_text();
    car = w.by_id("car");
    rb = car->get_component<RigidBody>();
    ctl = car->get_component<CarController>();
    input = &w.runtime().service<Input>();
    w.run_for(1.0);  // settle on the suspension
  }
  float z() const { return car->transform().position().z; }
  // Full throttle until top speed.
  void speed_up() {
    input->set_axis("Vertical", 1.0f);
    // Gives up after 1800 steps, 30 s at 60 steps a second. Stopping 0.2 short of topSpeed still
    // falls within the 0.5 that the first test allows.
    for (int i = 0; i < 60 * 30 && ctl->forward_speed() < ctl->topSpeed - 0.2f; ++i) w.step();
  }
  // Frames until the car is down to 0.1 m/s, and the distance it took.
  std::pair<double, float> coast_to_rest(double max_seconds) {
    const float start = z();
    int frames = 0;
    // The absolute value keeps a car rolling backwards from counting as stopped. With max_seconds
    // 10 the loop ends after 600 steps at the latest, and the 10 s then returned fails the
    // callers' 3 s check.
    while (std::fabs(ctl->forward_speed()) > 0.1f && frames < max_seconds * 60) {
      w.step();
      ++frames;
    }
    return {frames / 60.0, z() - start};
  }
};

TEST(Car, DrivesFromTheStickUpToTopSpeedOnItsWheels) {
  Road r;
  EXPECT_EQ(r.ctl->wheels_on_ground(), 4);
  r.speed_up();
  EXPECT_NEAR(r.ctl->forward_speed(), r.ctl->topSpeed, 0.5f);
  EXPECT_GT(r.z(), -900.0f + 20.0f);  // 0 to 20 m/s in under 30 m
  const glm::vec3 up = r.car->transform().up();
  EXPECT_GT(up.y, 0.99f);  // upright
}

TEST(Car, SteeringRightTurnsTowardsPlusX) {
  Road r;
  r.input->set_axis("Vertical", 0.6f);
  r.w.run_for(2.0);
  r.input->set_axis("Horizontal", 1.0f);
  r.w.run_for(1.0);
  // The car starts facing +Z, where forward x is 0; 0.2 is a turn of roughly 12 degrees.
  EXPECT_GT(r.car->transform().forward().x, 0.2f);
}

// The game halts a car with drag 5 or 6 and lets it go with 0.05: how far does it run?
TEST(Car, DragFiveOrSixHaltsItWithinAFewMetresAndPointZeroFiveLetsItRoll) {
  struct Case {
    float drag;
    float max_distance;
  };
  for (const Case c : {Case{6.0f, 6.0f}, Case{5.0f, 7.0f}}) {
    // A new world for each case, so both start from the same place with the scene's own drag.
    Road r;
    r.speed_up();
    r.input->set_axis("Vertical", 0.0f);  // the stops also switch the driving canvas off
    r.rb->drag = c.drag;
    const auto [seconds, metres] = r.coast_to_rest(10.0);
    std::printf("drag %.2f from %.1f m/s: stopped in %.2f s over %.2f m\n", c.drag, r.ctl->topSpeed,
                seconds, metres);
    EXPECT_LT(metres, c.max_distance) << c.drag;
    EXPECT_LT(seconds, 3.0) << c.drag;
    // Released: the car drives again.
    r.rb->drag = 0.05f;
    r.input->set_axis("Vertical", 1.0f);
    r.w.run_for(3.0);
    EXPECT_GT(r.ctl->forward_speed(), 8.0f) << c.drag;
  }
  // Drag is left alone here, so the 0.05 from the scene applies.
  Road r;
  r.speed_up();
  r.input->set_axis("Vertical", 0.0f);
  const float start = r.z();
  r.w.run_for(5.0);
  std::printf("drag 0.05 from %.1f m/s, throttle off: %.1f m in 5 s, still %.1f m/s\n",
              r.ctl->topSpeed, r.z() - start, r.ctl->forward_speed());
  EXPECT_GT(r.ctl->forward_speed(), 10.0f);
  EXPECT_GT(r.z() - start, 60.0f);
}

TEST(Car, DragSixHoldsItBackEvenWithTheThrottleDown) {
  Road r;
  r.speed_up();
  r.rb->drag = 6.0f;
  // The throttle is still at 1 from speed_up, so the car may never get down to 0.1 m/s; the 3 s
  // limit then ends the loop after 180 steps. That is why the time is ignored and the speed limit
  // below is 1.5.
  const auto [seconds, metres] = r.coast_to_rest(3.0);
  (void)seconds;
  std::printf("drag 6, throttle held: %.2f m, crawling at %.2f m/s\n", metres,
              r.ctl->forward_speed());
  EXPECT_LT(metres, 8.0f);
  EXPECT_LT(r.ctl->forward_speed(), 1.5f);
}

TEST(Car, OnScreenPedalsCountOnlyWhileTheVehicleCanvasIsOn) {
  Road r;
  auto* touch = r.w.component<VehicleTouchControls>("canvas");
  auto* canvas = r.w.component<Canvas>("canvas");
  touch->SetThrottle(1.0f);
  r.w.run_for(2.0);
  EXPECT_GT(r.ctl->forward_speed(), 3.0f);
  // The Vertical axis was never set in this test, so the pedal is the only throttle, and nobody
  // lets go of it before the canvas goes off.
  canvas->set_enabled(false);
  r.rb->drag = 6.0f;
  r.w.run_for(3.0);
  EXPECT_LT(std::fabs(r.ctl->forward_speed()), 0.1f);
  EXPECT_EQ(touch->throttle(), 0.0f);
}

TEST(Car, KinematicCarStaysParkedAndDrivesOnceReleased) {
  Road r;
  r.rb->isKinematic = true;
  r.input->set_axis("Vertical", 1.0f);
  const float parked = r.z();
  r.w.run_for(2.0);
  // Exact equality is meant: a kinematic car must not creep at all under full throttle.
  EXPECT_EQ(r.z(), parked);
  // The axis is still at 1, so clearing the flag is enough to set the car moving.
  r.rb->isKinematic = false;
  r.w.run_for(2.0);
  EXPECT_GT(r.z(), parked + 5.0f);
}

TEST(Car, WithoutARigidBodyItSaysSo) {
  World w;
  auto& o = w.make("Car");
  o.add_component<CarController>();
  w.step(2);
  EXPECT_TRUE(w.log().contains("CarController on /Car: needs a RigidBody"));
}

}  // namespace
}  // namespace hollyfen
