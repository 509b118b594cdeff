// The driving view: behind and above the car, catching up as it moves and turns, always
// looking at the car.
#include "game/car/car_camera_follow.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

struct Rig {
  testing::World w;
  SceneObject* car = nullptr;
  SceneObject* cam = nullptr;
  Rig() {
    EXPECT_TRUE(w.load(R"({ "objects": [
      { "id": "car", "transform": { "position": [10, 0, 20] } },
      { "id": "cam", "transform": { "position": [-50, 30, -50] },
        "components": [ { "type": "CarCameraFollow", "target": "@car", "distance": 8, "height": 3.5 } ] } ] })"))
        << w.error_text();
    car = w.by_id("car");
    cam = w.by_id("cam");
  }
  glm::vec3 at() { return cam->transform().position(); }
  // How far off the camera's view the car's roof is, in degrees.
  float off_view() {
    const glm::vec3 to = glm::normalize(car->transform().position() + glm::vec3(0, 1.2f, 0) - at());
    return glm::degrees(
        std::acos(glm::clamp(glm::dot(to, cam->transform().forward()), -1.0f, 1.0f)));
  }
};

TEST(CarCameraFollow, StartsRightBehindTheCarWhereverItWasParked) {
  Rig r;
  r.w.step();
  EXPECT_NEAR(glm::distance(r.at(), glm::vec3(10, 3.5f, 12)), 0.0f, 1e-3f);
  EXPECT_LT(r.off_view(), 0.5f);
}

TEST(CarCameraFollow, SwingsRoundAfterATurnALittleLate) {
  Rig r;
  r.w.step();
  // The car turns to face east (+X): its "behind" is now to the west.
  r.car->transform().set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  r.w.step();
  const glm::vec3 behind_east(2, 3.5f, 20);
  const float right_after = glm::distance(r.at(), behind_east);
  EXPECT_GT(right_after, 1.0f) << "it does not jump";
  EXPECT_LT(r.off_view(), 0.5f) << "but it keeps the car in view";
  r.w.run_for(2.0);
  EXPECT_LT(glm::distance(r.at(), behind_east), 0.1f);
}

}  // namespace
}  // namespace hollyfen
