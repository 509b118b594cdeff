// The click-to-continue camera scene: taking the view, the glide, the start lists, the click
// and the hand-back or the switch to a merged scene, and several scenes on one shared button.
#include "game/minigames/input_scene.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

json at(const std::string& id, glm::vec3 p, bool active = true) {
  return {
      {"id", id}, {"name", id}, {"active", active}, {"transform", {{"position", {p.x, p.y, p.z}}}}};
}

// A working scene whose defaults a test overrides one by one. Its camera reference is built from
// the id, so a scene "second" needs an object called "secondCam".
json input_scene(const std::string& id, json fields) {
  json c = {{"type", "InputScene"},
            {"Camera", "@" + id + "Cam"},
            {"FinalPoint", "@finalPoint"},
            {"SceneTime", 1.0},
            {"StartDelay", 0.5},
            {"PersonCam", true},
            {"EnableSt", {"@inputBtn", "@hint"}},
            {"DisableSt", {"@stuff"}},
            {"EnableEnd", {"@endOn"}},
            {"DisableEnd", {"@endOff"}}};
  // A given field replaces the default completely. Lists are not joined, so an override of
  // EnableSt must name the button again if it is wanted.
  for (auto& [k, v] : fields.items()) c[k] = v;
  // Inactive, so nothing runs at load and a test's timing starts with begin().
  json o = at(id, glm::vec3(0.0f), false);
  o["components"] = json::array({c});
  return o;
}

// One camera scene with the objects it refers to. With load_now false the JSON stays open, so a
// test can add or remove parts and then load it itself.
struct CameraScene {
  World w;
  GameplayScene g{1};

  explicit CameraScene(json fields = json::object(), bool load_now = true) {
    g.add(at("finalPoint", {10.0f, 10.0f, 0.0f}));
    g.add(at("lookAt", {10.0f, 0.0f, 0.0f}));
    g.add(at("hint", {0.0f, 0.0f, 0.0f}, false));
    g.add(at("stuff", {0.0f, 0.0f, 0.0f}));
    g.add(at("endOn", {0.0f, 0.0f, 0.0f}, false));
    g.add(at("endOff", {0.0f, 0.0f, 0.0f}));
    g.add(at("merged", {0.0f, 0.0f, 0.0f}, false));
    g.add(input_scene("scene", std::move(fields)));
    // The camera starts 10 away from finalPoint along x at the same height, so its x alone
    // measures the glide. As a child of the scene it is switched off and destroyed together with
    // it.
    json cam = at("sceneCam", {0.0f, 10.0f, 0.0f});
    cam["parent"] = "@scene";
    g.add(cam);
    if (load_now) {
      EXPECT_TRUE(g.load_into(w, 0)) << w.error_text();
      w.step();
    }
  }
  // The step after activation is the scene's first frame, so the camera has already moved once
  // when this returns.
  void begin(const char* id = "scene") {
    w.by_id(id)->set_active(true);
    w.step();
  }
  // Also false for an object that no longer exists, which is why tests of a destroyed scene check
  // by_id() against nullptr as well.
  bool on(const char* id) { return w.by_id(id) && w.by_id(id)->active_in_hierarchy(); }
  bool click() { return w.runtime().service<Ui>().click(*w.by_id("inputBtn")); }
  GameManager& gm() { return *w.component<GameManager>("gm"); }
  glm::vec3 cam(const char* id = "sceneCam") { return w.by_id(id)->transform().position(); }
};

TEST(InputScene, TakesTheViewAndTheInterfaceAndAppliesItsStartListsAfterTheDelay) {
  CameraScene s;
  // The interface and the car camera are switched on first, so finding them off afterwards shows
  // that the scene did it.
  s.gm().GuiOn();
  s.w.by_id("carCam")->set_active(true);
  s.begin();
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam"));
  EXPECT_FALSE(s.on("pauseBtn"));
  // The fixture's fields do not name a button, so the scene must have taken the game manager's.
  // The pointers are compared, not the contents.
  EXPECT_EQ(s.w.component<InputScene>("scene")->InputSceneBtn.try_get(),
            s.gm().InputSceneButton.try_get());
  // The delay is 0.5 s: nothing has changed at about 0.4, and both start lists have been applied
  // at about 0.55.
  s.w.run_for(0.4);
  EXPECT_FALSE(s.on("inputBtn"));
  EXPECT_TRUE(s.on("stuff"));
  s.w.run_for(0.15);
  EXPECT_TRUE(s.on("inputBtn"));
  EXPECT_TRUE(s.on("hint"));
  EXPECT_FALSE(s.on("stuff"));
}

// Even a delay of zero waits one frame: the button is still hidden after the first step and
// appears in the second.
TEST(InputScene, WithNoStartDelayTheStartListsComeOneFrameAfterItStarts) {
  CameraScene s(json{{"StartDelay", 0.0}});
  s.begin();
  EXPECT_FALSE(s.on("inputBtn"));
  s.w.step();
  EXPECT_TRUE(s.on("inputBtn"));
}

TEST(InputScene, ItsCameraGlidesTowardsTheFinalPointWithoutArrivingAndKeepsLookingAtItsTarget) {
  CameraScene s(json{{"CameraLookAt", "@lookAt"}});
  s.begin();
  const float dt = 1.0f / 60.0f;
  // Each frame covers a share of the distance that is left, not of the whole way: the first moves
  // 10 / 60, about 0.17.
  EXPECT_NEAR(s.cam().x, 10.0f * dt, 1e-3f) << "one frame covers dt / SceneTime of the way";
  s.w.run_for(1.0);
  // The remainder shrinks by the same factor each frame, so after SceneTime about 1 / e of it is
  // left and x is near 6.3. The tolerance covers the difference between frame steps and the smooth
  // curve.
  EXPECT_NEAR(s.cam().x, 10.0f * (1.0f - std::exp(-1.0f)), 0.1f) << "about 63 % in SceneTime";
  s.w.run_for(5.0);
  // After about six times SceneTime some 0.02 is left, so x is above 9.9 but never reaches 10.
  EXPECT_LT(s.cam().x, 10.0f);
  EXPECT_GT(s.cam().x, 9.9f);
  const glm::vec3 forward = s.w.by_id("sceneCam")->transform().forward();
  const glm::vec3 to_target = glm::normalize(glm::vec3(10.0f, 0.0f, 0.0f) - s.cam());
  // A dot product above 0.999 allows less than about 2.6 degrees between the view and the target.
  EXPECT_GT(glm::dot(forward, to_target), 0.999f);
}

// With SceneTime at zero the share dt / SceneTime has no usable value, so the camera is expected
// on the point in the first frame.
TEST(InputScene, NoGlideTimePutsTheCameraOnThePoint) {
  CameraScene s(json{{"SceneTime", 0.0}});
  s.begin();
  EXPECT_NEAR(glm::distance(s.cam(), glm::vec3(10.0f, 10.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST(InputScene, TheClickFadesOutAndASecondLaterHandsTheGameBack) {
  CameraScene s;
  s.begin();
  s.w.run_for(0.6);
  ASSERT_TRUE(s.click());
  EXPECT_FALSE(s.on("inputBtn"));
  EXPECT_TRUE(s.on("fade")) << "the game manager's fade";
  // The hand-back comes one second after the click: at 0.9 s the scene still holds the view, at
  // 1.05 s everything has changed over.
  s.w.run_for(0.9);
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_TRUE(s.on("scene"));
  s.w.run_for(0.15);
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam")) << "CarCam is not set";
  EXPECT_TRUE(s.on("endOn"));
  EXPECT_FALSE(s.on("endOff"));
  EXPECT_TRUE(s.on("pauseBtn"));
  // The scene object is destroyed, not just switched off, and its child camera goes with it.
  EXPECT_EQ(s.w.by_id("scene"), nullptr);
  s.w.run_for(1.5);
  EXPECT_FALSE(s.on("fade")) << "the fade has cleared";
}

TEST(InputScene, ACarSceneBringsTheCarCameraBack) {
  CameraScene s(json{{"PersonCam", false}, {"CarCam", true}});
  s.begin();
  s.w.run_for(0.6);
  ASSERT_TRUE(s.click());
  s.w.run_for(1.1);
  EXPECT_TRUE(s.on("carCam"));
  EXPECT_FALSE(s.on("mainCam"));
}

// The end lists still apply, but the cameras and the interface stay as they are. Restoring them
// here would show the normal view before the merged scene takes over.
TEST(InputScene, MergingSwitchesToTheMergedSceneAndLeavesCamerasAndInterfaceToIt) {
  CameraScene s(json{{"MergeScene", true}, {"MergedScene", "@merged"}});
  s.begin();
  s.w.run_for(0.6);
  ASSERT_TRUE(s.click());
  s.w.run_for(1.1);
  EXPECT_TRUE(s.on("merged"));
  EXPECT_TRUE(s.on("endOn"));
  EXPECT_FALSE(s.on("endOff"));
  EXPECT_FALSE(s.on("mainCam")) << "PersonCam is not applied";
  EXPECT_FALSE(s.on("pauseBtn")) << "GuiOn is the merged scene's";
  EXPECT_EQ(s.w.by_id("scene"), nullptr);
}

TEST(InputScene, OnlyTheLiveSceneAnswersTheSharedButton) {
  CameraScene s(json::object(), false);
  s.g.add(input_scene("second", {{"EnableEnd", {"@hint"}},
                                 {"DisableEnd", json::array()},
                                 {"EnableSt", {"@inputBtn"}},
                                 {"DisableSt", json::array()}}));
  json cam = at("secondCam", {0.0f, 20.0f, 0.0f});
  cam["parent"] = "@second";
  s.g.add(cam);
  ASSERT_TRUE(s.g.load_into(s.w, 0)) << s.w.error_text();
  s.w.step();

  s.begin("scene");
  s.w.run_for(0.6);
  ASSERT_TRUE(s.click());
  s.w.run_for(1.1);
  ASSERT_EQ(s.w.by_id("scene"), nullptr);
  // The first scene's end switched this on. Cleared, it can only come back if that scene's
  // listener runs a second time.
  s.w.by_id("endOn")->set_active(false);

  s.begin("second");
  s.w.run_for(0.6);
  ASSERT_TRUE(s.on("inputBtn"));
  // The first scene's start list left the hint on. Cleared, it shows the end of the second scene,
  // which names it in EnableEnd.
  s.w.by_id("hint")->set_active(false);
  ASSERT_TRUE(s.click());
  s.w.run_for(1.1);
  EXPECT_EQ(s.w.by_id("second"), nullptr);
  EXPECT_TRUE(s.on("hint")) << "the second scene ended";
  EXPECT_FALSE(s.on("endOn")) << "the first scene's listener never ran again";
  // The first scene's object is gone, so a listener of it left on the shared button could show up
  // as a fault in the log.
  EXPECT_FALSE(s.w.log().contains("fault in"));
}

TEST(InputScene, ASceneThatIsSwitchedOffDoesNotAnswerTheButton) {
  CameraScene s;
  s.begin();
  s.w.run_for(0.6);
  s.w.by_id("scene")->set_active(false);
  // The button is not part of the scene, so it stays pressable and the click succeeds. The scene
  // must ignore it: no end lists and no destruction within 1.5 s.
  ASSERT_TRUE(s.click());
  s.w.run_for(1.5);
  EXPECT_NE(s.w.by_id("scene"), nullptr);
  EXPECT_FALSE(s.on("endOn"));
  EXPECT_FALSE(s.w.log().contains("fault in"));
}

TEST(InputScene, ASceneWithoutItsCameraIsRefusedAndAMergeWithoutATargetIsReported) {
  {
    CameraScene s(json::object(), false);
    // Removed from the JSON before loading. A missing camera stops the load, and the error names
    // the field.
    s.g.object("scene")["components"][0].erase("Camera");
    EXPECT_FALSE(s.g.load_into(s.w, 0));
    EXPECT_NE(s.w.error_text().find("Camera"), std::string::npos) << s.w.error_text();
  }
  {
    CameraScene s(json{{"MergeScene", true}}, false);
    // lint() runs on the JSON without loading the scene, so the assets are supplied here. A merge
    // without a target is only reported by lint.
    s.w.set_assets(GameplayScene::assets());
    std::string text;
    for (const auto& p : s.w.lint(s.g.data().dump())) text += p.str() + "\n";
    EXPECT_NE(text.find("MergedScene"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace hollyfen
