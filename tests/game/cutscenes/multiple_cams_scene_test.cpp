// The multi-camera cut scene: taking the view, its lists, the end under a fade in each of its
// three end modes, the shared skip button, chains, and what lint refuses.
#include "game/cutscenes/multiple_cams_scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cut_scene_fixture.h"
#include "game/cutscenes/updated_cut_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::cut_scene;
using testing::CutSceneWorld;

// The given fields are laid over a default scene of 6 s. A key found in both replaces the default
// whole, so a list given by a test does not add to the default list. The tests expect the ending
// fade 4 s after SceneTime, here at 6 + 4 = 10 s.
json multi(json fields) {
  json c = {{"type", "MultipleCamsScene"}, {"SceneTime", 6.0},        {"EnableSt", {"@startOn"}},
            {"DisableSt", {"@startOff"}},  {"EnableEnd", {"@endOn"}}, {"DisableEnd", {"@endOff"}}};
  for (auto& [k, v] : fields.items()) c[k] = v;
  return c;
}

// The defaults name lastCam as the camera but do not create it, so a test that uses this scene
// must add that object as well. With SceneTime 2 the scene's own fade comes at 2 + 4 = 6 s.
json updated(json fields) {
  json c = {{"type", "UpdatedCutScene"}, {"Camera", "@lastCam"},       {"FinalPoint", "@goal"},
            {"SceneTime", 2.0},          {"EnableSt", {"@lastStart"}}, {"EnableEnd", {"@lastOn"}}};
  for (auto& [k, v] : fields.items()) c[k] = v;
  return c;
}

// The end has two steps. At 10 s the fade comes on and the skip button goes; at 11 s, under the
// fade, the camera, the end lists and the mother's place change together.
TEST(MultipleCamsScene, OpeningSceneGivesTheMainCameraBackAndStartsTheInstruction) {
  CutSceneWorld s;
  s.g.add(cut_scene("opening", multi({{"StartSceneInstruction", true}, {"PersonCam", true}})));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  // The car camera is switched on first, so that the check below shows the scene taking the view
  // from it too.
  s.w.by_id("carCam")->set_active(true);
  s.begin("opening");
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam"));
  EXPECT_TRUE(s.on("skipBtn"));
  EXPECT_TRUE(s.on("startOn"));
  EXPECT_FALSE(s.on("startOff"));

  s.w.run_for(9.9);  // 9.9 s after it started
  EXPECT_FALSE(s.on("fade"));
  EXPECT_TRUE(s.on("skipBtn"));
  s.w.run_for(0.2);  // the scene's 10 s are over
  EXPECT_TRUE(s.on("fade"));
  EXPECT_FALSE(s.on("skipBtn"));
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_FALSE(s.mother_on_start());

  s.w.run_for(1.0);  // 11.1 s
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam"));
  EXPECT_TRUE(s.mother_on_start());
  EXPECT_TRUE(s.on("endOn"));
  EXPECT_FALSE(s.on("endOff"));
  EXPECT_TRUE(s.gone("opening"));
  EXPECT_FALSE(s.on("instruction"));
  s.w.run_for(2.1);  // the instruction panel opens 2.4 s later
  EXPECT_TRUE(s.on("instruction"));
  EXPECT_EQ(s.w.time().time_scale(), 1.0f);
  s.w.run_for(0.4);
  EXPECT_TRUE(s.on("okBtn"));
  EXPECT_EQ(s.w.time().time_scale(), 0.0f);
}

TEST(MultipleCamsScene, OpeningSceneOnTheCarBringsTheCarCameraBackWithoutMovingThePlayer) {
  CutSceneWorld s;
  s.g.add(cut_scene("opening", multi({{"StartSceneInstruction", true}, {"CarCam", true}})));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("opening");
  s.w.run_for(11.1);
  EXPECT_TRUE(s.on("carCam"));
  EXPECT_TRUE(s.gone("opening"));
  EXPECT_FALSE(s.mother_on_start());
  s.w.run_for(2.5);
  EXPECT_TRUE(s.on("instruction"));
  // The instruction routine switches the main camera on, as after any cut scene.
  EXPECT_TRUE(s.on("mainCam"));
}

TEST(MultipleCamsScene, BothCamerasSetStartTheInstructionOnce) {
  CutSceneWorld s;
  // Lint refuses this pair of flags, but the scene still loads and plays, so it matters which one
  // wins: PersonCam does.
  s.g.add(cut_scene(
      "opening", multi({{"StartSceneInstruction", true}, {"PersonCam", true}, {"CarCam", true}})));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("opening");
  s.w.run_for(11.1);
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam")) << "the person camera is the one that comes back";
  s.w.run_for(2.5);
  ASSERT_TRUE(s.on("okBtn"));
  s.w.runtime().service<Ui>().click(*s.w.by_id("okBtn"));
  // The first panel showed its button within 2.5 s of the 11.1 s mark, so 3 s are enough for a
  // second routine to show itself.
  s.w.run_for(3.0);
  EXPECT_FALSE(s.on("instruction")) << "a second instruction routine would open the panel again";
}

TEST(MultipleCamsScene, MidLevelSceneHasNoSkipAndLeavesTheInterfaceAsItWas) {
  // The pause button stands for the whole play interface. It is checked after the start and after
  // the end in both states, because a scene that forced the interface on or off would pass in one
  // state and fail in the other.
  for (const bool gui_shown : {true, false}) {
    SCOPED_TRACE(gui_shown ? "interface shown" : "interface hidden");
    CutSceneWorld s;
    s.g.add(cut_scene("middle", multi({{"MiddleScene", true}, {"PersonCam", true}})));
    ASSERT_TRUE(s.load()) << s.w.error_text();
    if (gui_shown) s.gm().GuiOn();
    s.begin("middle");
    EXPECT_FALSE(s.on("skipBtn"));
    EXPECT_FALSE(s.on("mainCam"));
    EXPECT_EQ(s.on("pauseBtn"), gui_shown);
    s.w.run_for(11.1);
    EXPECT_TRUE(s.gone("middle"));
    EXPECT_TRUE(s.on("mainCam"));
    EXPECT_TRUE(s.on("endOn"));
    EXPECT_EQ(s.on("pauseBtn"), gui_shown);
    EXPECT_FALSE(s.mother_on_start()) << "no repositioning";
    s.w.run_for(3.0);
    EXPECT_FALSE(s.on("instruction"));
  }
}

TEST(MultipleCamsScene, ChainHandsOverToAMidLevelSceneThatShowsNoSkipButton) {
  CutSceneWorld s;
  // The first scene sets MergeScene and StartSceneInstruction together. The handover wins, and no
  // instruction has started even at the end of the chain.
  s.g.add(cut_scene("first", multi({{"MergeScene", true},
                                    {"MergedScene", "@second"},
                                    {"StartSceneInstruction", true},
                                    {"PersonCam", true}})));
  s.g.add(cut_scene(
      "second",
      updated({{"MiddleScene", true}, {"PersonCam", true}, {"DisableEnd", {"@lastCam"}}})));
  s.g.add(testing::prop("lastCam", true, {0.0f, 0.0f, 0.0f}, "second"));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.gm().GuiOn();
  s.begin("first");
  EXPECT_TRUE(s.on("skipBtn"));
  s.w.run_for(10.1);
  EXPECT_FALSE(s.on("skipBtn")) << "the skip button goes when the first scene ends";
  EXPECT_FALSE(s.on("second"));
  s.w.run_for(1.0);
  EXPECT_TRUE(s.gone("first"));
  EXPECT_TRUE(s.on("second"));
  EXPECT_TRUE(s.on("endOn"));
  // PersonCam is set on the first scene too, yet the main camera stays off, as the view passes
  // straight to the next scene.
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_FALSE(s.on("skipBtn"));
  EXPECT_FALSE(s.on("pauseBtn")) << "a mid-level scripted scene hides the play interface";
  // The second scene starts at 11 s, fades at 11 + 2 + 4 = 17 s and ends at 18 s; this run brings
  // the clock to 18.2 s.
  s.w.run_for(7.1);  // 2 + 4 s of the second scene, then its fade
  EXPECT_TRUE(s.gone("second"));
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_TRUE(s.on("pauseBtn"));
  EXPECT_FALSE(s.on("instruction"));
}

TEST(MultipleCamsScene, SkippingAChainJumpsToItsLastSceneAndStartsTheInstruction) {
  CutSceneWorld s;
  s.g.add(cut_scene("first", multi({{"MergeScene", true},
                                    {"MergedScene", "@last"},
                                    {"LastScene", "@last"},
                                    {"PersonCam", true}})));
  s.g.add(cut_scene("last", updated({{"StartSceneInstruction", true}, {"PersonCam", true}})));
  s.g.add(testing::prop("lastCam", true, {0.0f, 0.0f, 0.0f}, "last"));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("first");
  s.w.run_for(3.0);
  ASSERT_TRUE(s.skip());
  EXPECT_FALSE(s.on("skipBtn"));
  s.w.run_for(0.5);
  EXPECT_TRUE(s.on("fade"));
  EXPECT_FALSE(s.on("lastOn"));
  s.w.run_for(0.55);  // 1 s after the press
  // lastOn is in the last scene's EnableEnd and lastStart in its EnableSt, so a skip applies both
  // of those lists along with the end lists of the scene being skipped.
  EXPECT_TRUE(s.on("lastOn"));
  EXPECT_TRUE(s.on("lastStart"));
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_TRUE(s.mother_on_start());
  EXPECT_TRUE(s.on("endOn"));
  EXPECT_FALSE(s.on("endOff"));
  EXPECT_TRUE(s.gone("first"));
  EXPECT_FALSE(s.on("last")) << "the last scene itself never plays";
  // The first scene does not set StartSceneInstruction, so the instruction comes from the flag on
  // the last scene.
  s.w.run_for(2.5);
  EXPECT_TRUE(s.on("instruction"));
}

TEST(MultipleCamsScene, SkipWithoutALastSceneSwitchesItsOwnEndListsAndAlwaysReturnsTheMainCamera) {
  CutSceneWorld s;
  s.g.add(cut_scene("opening", multi({{"StartSceneInstruction", true}, {"CarCam", true}})));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("opening");
  ASSERT_TRUE(s.skip());
  s.w.run_for(1.05);
  EXPECT_TRUE(s.on("mainCam"));
  EXPECT_FALSE(s.on("carCam"));
  EXPECT_TRUE(s.on("endOn"));
  EXPECT_TRUE(s.gone("opening"));
}

TEST(MultipleCamsScene, ASkipInTheSceneLastSecondFadesOnce) {
  CutSceneWorld s;
  s.g.add(cut_scene("opening", multi({{"StartSceneInstruction", true}, {"PersonCam", true}})));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("opening");
  // The press comes half a second before the scene's own end at 10 s, so the skip has to call that
  // end off.
  s.w.run_for(9.5);
  ASSERT_TRUE(s.skip());
  // One fade: covered about 0.35 s after the press, held 1 s, gone by about 1.75 s. A second
  // fade from the scene's own end at 10 s would still cover the screen at 2 s.
  s.w.run_for(2.0);
  EXPECT_FALSE(s.on("fade"));
  EXPECT_TRUE(s.on("mainCam"));
}

TEST(MultipleCamsScene, WithoutAnEndModeTheSceneStaysAndTheFaultIsLogged) {
  CutSceneWorld s;
  s.g.add(cut_scene("stuck", multi({{"PersonCam", true}})));
  ASSERT_TRUE(s.load()) << s.w.error_text();
  s.begin("stuck");
  s.w.run_for(15.0);
  EXPECT_TRUE(s.on("stuck"));
  EXPECT_FALSE(s.on("mainCam"));
  EXPECT_FALSE(s.on("skipBtn"));
  EXPECT_TRUE(s.w.log().contains("has no end mode"));
}

struct LintCase {
  const char* name;
  json fields;
  std::vector<std::string> pointers;  // under the component's own pointer
};

class CutSceneLint : public ::testing::TestWithParam<LintCase> {};

TEST_P(CutSceneLint, RefusesScenesThatCannotEndWell) {
  for (const char* type : {"MultipleCamsScene", "UpdatedCutScene"}) {
    SCOPED_TRACE(type);
    CutSceneWorld s;
    json c = std::string(type) == "MultipleCamsScene" ? multi(GetParam().fields)
                                                      : updated(GetParam().fields);
    s.g.add(cut_scene("scene", c));
    // This object exists but holds no cut scene, so the LastScene case fails on what it points at
    // and not on a missing object.
    s.g.add(cut_scene("notCut", json::object({{"type", "Light"}})));
    // updated() refers to this camera by default, so without it that type's cases would hold a
    // reference to nothing.
    s.g.add(testing::prop("lastCam", true));
    s.g.load_into(s.w, 0);  // the assets and scene list the lint needs
    const auto problems = s.w.lint(s.g.data().dump());
    std::vector<std::string> got;
    // Only the last part of each pointer is kept: /objects/3/components/0/CarCam gives CarCam. One
    // table can then serve both types, wherever the component stands.
    for (const auto& p : problems) {
      // The one-level fixture is short of zones; that is not what this test is about.
      const std::string field = p.pointer.substr(p.pointer.rfind('/') + 1);
      if (field != "LevelZones") got.push_back(field);
    }
    std::string all;
    for (const auto& p : problems) all += p.str() + "\n";
    // The lists must match in number and order, so an extra problem fails the case just as a
    // missing one does.
    EXPECT_EQ(got, GetParam().pointers) << all;
  }
}

// A missing end mode is reported on MiddleScene, a missing camera on PersonCam, and a surplus
// camera on CarCam, the one a running scene passes over when both are set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutSceneLint,
    ::testing::Values(
        LintCase{"Clean", {{"StartSceneInstruction", true}, {"PersonCam", true}}, {}},
        LintCase{"NoEndMode", {{"PersonCam", true}}, {"MiddleScene"}},
        LintCase{"NoCamera", {{"MiddleScene", true}}, {"PersonCam"}},
        LintCase{"BothCameras",
                 {{"MiddleScene", true}, {"PersonCam", true}, {"CarCam", true}},
                 {"CarCam"}},
        LintCase{"ChainWithoutNext", {{"MergeScene", true}, {"PersonCam", true}}, {"MergedScene"}},
        LintCase{"LastSceneNotACutScene",
                 {{"StartSceneInstruction", true}, {"PersonCam", true}, {"LastScene", "@notCut"}},
                 {"LastScene"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollyfen
