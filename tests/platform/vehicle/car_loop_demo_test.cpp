// The car-loop demo: the AI drives the car round its four waypoints, lap after lap, and the
// AI component can be taken away while it drives.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

std::string demo() {
  std::ifstream in(std::string(HOLLYFEN_SOURCE_DIR) + "/content/demos/car_loop.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CarDemo, AIDrivesTwoLapsOfTheLoop) {
  World w;
  ASSERT_TRUE(w.load(demo())) << w.error_text();
  auto* ai = w.component<CarAIControl>("car");
  SceneObject& car = *w.by_id("car");
  w.run_for(70.0);
  EXPECT_GE(ai->reached(), 8) << "waypoints reached";
  EXPECT_GT(car.transform().up().y, 0.95f);  // still on its wheels
  const glm::vec3 p = car.transform().position();
  EXPECT_LT(std::fabs(p.x), 40.0f);
  EXPECT_LT(std::fabs(p.z), 40.0f);
}

TEST(CarDemo, DestroyingTheAIWhileDrivingLeavesACarThatRollsToAStop) {
  World w;
  ASSERT_TRUE(w.load(demo())) << w.error_text();
  SceneObject& car = *w.by_id("car");
  w.run_for(8.0);
  auto* ctl = car.get_component<CarController>();
  EXPECT_GT(ctl->forward_speed(), 3.0f);
  w.scene().destroy(*car.get_component<CarAIControl>());
  w.step();
  EXPECT_EQ(car.get_component<CarAIControl>(), nullptr);
  EXPECT_EQ(ctl->throttle(), 0.0f);
  car.get_component<RigidBody>()->drag = 5.0f;
  w.run_for(4.0);
  EXPECT_LT(std::fabs(ctl->forward_speed()), 0.1f);
}

}  // namespace
}  // namespace hollyfen
