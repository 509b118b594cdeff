// Which camera the client draws from when several are on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Switches cameras on and off in a small world and checks which one RenderWorld reports as active.
// The table-driven test plays a list of steps against six cameras, while the tests after it build
// their own worlds for disabled components, inactive parents and scene files. Cut-scene and
// success cameras share the highest rank, car comes next and main last; within a rank the camera
// enabled latest wins.
struct Step {
  std::string camera;  // name of the camera object
  bool on;             // activate or deactivate it
};

struct ChoiceCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::vector<Step> steps;
  const char* expected;  // "" for none
};

class CameraChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Every camera starts switched off; steps switch objects on and off in order.
TEST_P(CameraChoice, HighestKindThenMostRecentlyEnabled) {
  World w;
  struct Case {
    const char* name;
    CameraKind kind;
  };
  // Two cut-scene and two main cameras are there so that ties within one kind can be tried.
  const Case cases[] = {{"main", CameraKind::main},       {"car", CameraKind::car},
                        {"success", CameraKind::success}, {"cut1", CameraKind::cutscene},
                        {"cut2", CameraKind::cutscene},   {"main2", CameraKind::main}};
  for (const Case& s : cases) {
    SceneObject& o = w.make(s.name);
    o.add_component<Camera>().kind = s.kind;
    // Switched off before the first step, so the order in which the cameras are made does not
    // count as an order of enabling.
    o.set_active(false);
  }
  for (const Step& step : GetParam().steps) {
    for (const auto& o : w.scene().objects()) {
      // A name that matches no object switches nothing, so a misspelt step passes silently.
      if (o->name() == step.camera) o->set_active(step.on);
    }
    // Stepping after each switch puts every change in a frame of its own.
    w.step();
  }
  const Camera* chosen = w.runtime().service<RenderWorld>().active_camera();
  if (std::string(GetParam().expected).empty()) {
    EXPECT_EQ(chosen, nullptr);
  } else {
    // Stops the test here, because the next line follows the pointer.
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->object().name(), GetParam().expected);
  }
}

// In "ReEnabledCameraIsTheMostRecent" cut1 goes on, then cut2, then cut1 goes off and on again.
// That makes cut1 the latest, although it was also the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraChoice,
    ::testing::Values(
        ChoiceCase{"NoneActive", {}, ""}, ChoiceCase{"OnlyMain", {{"main", true}}, "main"},
        ChoiceCase{"CarOverMain", {{"car", true}, {"main", true}}, "car"},
        ChoiceCase{"CutSceneOverCar", {{"car", true}, {"cut1", true}}, "cut1"},
        ChoiceCase{
            "SuccessOverCarEvenWhenCarComesLater", {{"success", true}, {"car", true}}, "success"},
        ChoiceCase{"LaterCutSceneCameraTakesOver", {{"cut1", true}, {"cut2", true}}, "cut2"},
        ChoiceCase{"SwitchingTheLaterOneOffGivesTheViewBack",
                   {{"cut1", true}, {"cut2", true}, {"cut2", false}},
                   "cut1"},
        ChoiceCase{"ReEnabledCameraIsTheMostRecent",
                   {{"cut1", true}, {"cut2", true}, {"cut1", false}, {"cut1", true}},
                   "cut1"},
        ChoiceCase{"SuccessAndCutSceneRankEqual", {{"cut1", true}, {"success", true}}, "success"},
        ChoiceCase{"CarOffBackToMain", {{"main", true}, {"car", true}, {"car", false}}, "main"},
        ChoiceCase{"TwoMainCamerasLatestWins", {{"main", true}, {"main2", true}}, "main2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraChoiceRules, DisabledCameraOnActiveObjectDoesNotCount) {
  World w;
  SceneObject& main = w.make("main");
  main.add_component<Camera>();
  SceneObject& car = w.make("car");
  Camera& car_cam = car.add_component<Camera>();
  car_cam.kind = CameraKind::car;
  // The object stays active and only the component is off. Enabled, this car camera would outrank
  // main.
  car_cam.set_enabled(false);
  w.step();
  ASSERT_NE(w.runtime().service<RenderWorld>().active_camera(), nullptr);
  EXPECT_EQ(w.runtime().service<RenderWorld>().active_camera()->object().name(), "main");
}

TEST(CameraChoiceRules, CameraUnderAnInactiveParentDoesNotCount) {
  World w;
  SceneObject& rig = w.make("rig");
  SceneObject& cut = w.make("cut", &rig);
  cut.add_component<Camera>().kind = CameraKind::cutscene;
  w.make("main").add_component<Camera>();
  // Only the parent is switched off; the cut-scene camera's own object is left as it was.
  rig.set_active(false);
  w.step();
  EXPECT_EQ(w.runtime().service<RenderWorld>().active_camera()->object().name(), "main");
}

TEST(CameraChoiceRules, KindIsReadFromTheSceneFile) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "main", "components": [ { "type": "Camera" } ] },
    { "id": "car",  "components": [ { "type": "Camera", "kind": "car", "fieldOfView": 50 } ] }
  ] })"))
      << w.error_text();
  w.step();
  const Camera* c = w.runtime().service<RenderWorld>().active_camera();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->object().id(), "car");
  EXPECT_FLOAT_EQ(c->fieldOfView, 50.0f);
  // An unknown kind makes the whole load fail; it does not fall back to a default.
  EXPECT_FALSE(w.load(R"({ "objects": [
    { "id": "x", "components": [ { "type": "Camera", "kind": "drone" } ] } ] })"));
}

}  // namespace
}  // namespace hollyfen
