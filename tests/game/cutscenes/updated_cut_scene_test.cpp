// The scripted cut scene: its camera's glide and look, the timing of an opening scene, the
// mid-level scene's interface, and the skip that freezes the camera.
#include "game/cutscenes/updated_cut_scene.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "cut_scene_fixture.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::cut_scene;
using testing::CutSceneWorld;
using testing::prop;

// The scene's camera starts at the origin; the goal is at (10, 5, 0), the subject at (0, 0, 20).
struct Scripted : CutSceneWorld {
  // The scene is only added to g here. The tests call load() themselves and can still change
  // objects before it, as the rotation test does. The camera starts switched off, and EnableSt
  // turns it on.
  explicit Scripted(json fields) {
    json c = {{"type", "UpdatedCutScene"},
              {"Camera", "@sceneCam"},
              {"FinalPoint", "@goal"},
              {"SceneTime", 4.0},
              {"EnableSt", {"@startOn", "@sceneCam"}},
              {"DisableSt", {"@startOff"}},
              {"EnableEnd", {"@endOn"}},
              {"DisableEnd", {"@endOff"}}};
    for (auto& [k, v] : fields.items()) c[k] = v;
    g.add(cut_scene("scene", c));
    g.add(prop("sceneCam", false, {0.0f, 0.0f, 0.0f}));
  }
};

// This measures the distance from the origin, which is the share of the way only because the
// camera starts there. At the goal, sqrt(125) = 11.18 away, it gives 1.
float share_of_way(CutSceneWorld& s) {
  return glm::length(s.at("sceneCam")) / glm::length(glm::vec3(10, 5, 0));
}

TEST(UpdatedCutScene, OpeningSceneGlidesThenFadesAtItsEndAndStartsTheInstruction) {
  Scripted s({{"StartSceneInstruction", true}, {"PersonCam", true}});
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("scene");
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_TRUE(s.on("sceneCam"));
  EXPECT_TRUE(s.on("skipBtn"));
  EXPECT_TRUE(s.on("startOn"));
  EXPECT_FALSE(s.on("startOff"));
  s.w.run_for(4.0 - 1.0 / 60.0);  // 4 s of gliding
  // The glide slows as it nears its goal: after one SceneTime it has covered 1 - 1/e = 0.632 of
  // the way, about 7.07 of 11.18, and not all of it.
  EXPECT_NEAR(share_of_way(s), 1.0f - std::exp(-1.0f), 0.01f);
  // The fade is due 4 s after SceneTime, at 8 s, and the main camera 1 s later, so the checks fall
  // 0.1 s on either side of 8 s and 9 s.
  s.w.run_for(3.9);  // 7.9 s
  EXPECT_FALSE(s.on("fade"));
  s.w.run_for(0.2);  // 8.1 s
  EXPECT_TRUE(s.on("fade"));
  EXPECT_FALSE(s.on("skipBtn"));
  s.w.run_for(0.8);  // 8.9 s
  EXPECT_FALSE(s.on("mainCam"));
  s.w.run_for(0.2);  // 9.1 s
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_TRUE(s.gone("scene"));
  EXPECT_TRUE(s.mother_on_start());
  EXPECT_TRUE(s.on("endOn"));
  EXPECT_FALSE(s.on("endOff"));
  EXPECT_FALSE(s.on("sceneCam")) << "an opening scene switches its camera off";
  s.w.run_for(2.5);
  EXPECT_TRUE(s.on("okBtn"));
}

TEST(UpdatedCutScene, TheCameraFacesItsSubjectOrKeepsItsOwnRotation) {
  for (const bool look : {true, false}) {
    SCOPED_TRACE(look ? "with a subject" : "without a subject");
    json fields = {{"StartSceneInstruction", true}, {"PersonCam", true}};
    if (look) fields["CameraLookAt"] = "@subject";
    Scripted s(fields);
    // A quarter turn about Y makes forward, +Z, point along +X. The subject lies along +Z from the
    // camera's start, so a camera that never turned would fail the check with a subject.
    s.g.object("sceneCam")["transform"]["rotation"] = {0, 90, 0};
    ASSERT_TRUE(s.load()) << s.w.error_text();
    s.begin("scene");
    s.w.run_for(2.0);
    Transform& cam = s.w.by_id("sceneCam")->transform();
    const glm::vec3 facing = cam.rotation() * glm::vec3(0, 0, 1);
    if (look) {
      // The line to the subject is taken from where the camera is now, since it has moved for 2 s.
      // A dot product over 0.999 allows about 2.6 degrees.
      EXPECT_GT(glm::dot(facing, glm::normalize(s.at("subject") - cam.position())), 0.999f);
    } else {
      EXPECT_GT(glm::dot(facing, glm::vec3(1, 0, 0)), 0.999f);
    }
  }
}

TEST(UpdatedCutScene, MidLevelSceneHidesThePlayInterfaceUntilItsEnd) {
  Scripted s({{"MiddleScene", true}, {"PersonCam", true}, {"DisableEnd", {"@sceneCam"}}});
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.gm().GuiOn();
  s.gm().CharacterControls();
  s.begin("scene");
  EXPECT_FALSE(s.on("pauseBtn"));
  EXPECT_FALSE(s.on("skipBtn"));
  EXPECT_FALSE(s.on("mainCam"));
  s.w.run_for(9.1);
  EXPECT_TRUE(s.gone("scene"));
  EXPECT_TRUE(s.on("pauseBtn"));
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_FALSE(s.on("sceneCam"));
  EXPECT_FALSE(s.mother_on_start());
  s.w.run_for(3.0);
  EXPECT_FALSE(s.on("instruction"));
}

TEST(UpdatedCutScene, SkipFreezesTheCameraAndGivesTheMainCameraBackASecondLater) {
  Scripted s({{"StartSceneInstruction", true}, {"CarCam", true}});
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("scene");
  s.w.run_for(1.0);
  ASSERT_TRUE(s.skip());
  // The place is read right after the press, while the camera is still short of its goal; a glide
  // that went on would have moved it half a second later.
  const glm::vec3 frozen = s.at("sceneCam");
  s.w.run_for(0.5);
  EXPECT_EQ(s.at("sceneCam"), frozen);
  EXPECT_FALSE(s.on("mainCam"));
  s.w.run_for(0.55);
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam")) << "a skip always returns to the main camera";
  EXPECT_TRUE(s.gone("scene"));
  EXPECT_TRUE(s.mother_on_start());
  EXPECT_TRUE(s.on("endOn"));
  s.w.run_for(2.5);
  EXPECT_TRUE(s.on("okBtn"));
}

TEST(UpdatedCutScene, NoGlideTimePutsTheCameraOnItsPointAtOnce) {
  Scripted s({{"StartSceneInstruction", true}, {"PersonCam", true}, {"SceneTime", 0.0}});
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("scene");
  s.w.step();
  EXPECT_LT(glm::length(s.at("sceneCam") - s.at("goal")), 1e-4f);
  // With SceneTime 0, a share worked out as frame time over SceneTime would be 0 / 0 once the
  // clock stands still, so these frames run at scale 0.
  s.w.time().set_scale(0.0f);  // a paused frame must not turn the place into NaN
  s.w.step(3);
  EXPECT_FALSE(std::isnan(s.at("sceneCam").x));
}

}  // namespace
}  // namespace hollyfen
