/*
 * Plays a screen blink with two lids and checks its timing: the lids close, a line of text shows
 * for a set time, the lids open and the overlay switches itself off. The fixture's tests start it
 * with blink(), let time pass with run_for() and read the lids and the shown flags back by id.
 * Waits add up within a test, so a changed wait shifts each check after it. The last test loads
 * scenes of its own, with the line or a lid missing.
 */
#include "game/cutscenes/eye_cut_scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The overlay as the gameplay scene holds it: inactive until GameManager starts it.
constexpr const char* kOverlay = R"({ "objects": [
  { "id": "eye", "active": false, "components": [
      { "type": "EyeCutScene", "Fill_Images": ["@top", "@bottom"], "SceneText": "@line" } ],
    "children": [
      { "id": "top", "components": [ { "type": "Image", "fillMethod": "vertical", "fillAmount": 0.3 } ] },
      { "id": "bottom", "components": [ { "type": "Image", "fillMethod": "vertical", "fillOrigin": 1 } ] },
      { "id": "line", "components": [ { "type": "Text", "text": "old" } ] } ] } ] })";

// GoogleTest builds a new fixture for each test, so a blink already played in one test cannot
// affect another. That matters because the overlay plays just once per scene.
class EyeCutSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w.load(kOverlay)) << w.error_text(); }

  // What GameManager's EyeBlinkCutScene does.
  void blink(const std::string& statement, float seconds) {
    // The overlay is switched on before its text and time are set, so the component must read them
    // later than its activation. No frame runs in between.
    w.by_id("eye")->set_active(true);
    w.component<EyeCutScene>("eye")->Statement = statement;
    w.component<EyeCutScene>("eye")->TextTime = seconds;
  }
  // 0 is a fully open lid and 1 a closed one.
  float lid(const char* id) { return w.component<Image>(id)->fillAmount; }
  bool overlay_shown() { return w.by_id("eye")->active_self(); }
  bool line_shown() { return w.by_id("line")->active_self(); }
  std::string line() { return w.component<Text>("line")->text; }

  World w;
};

TEST_F(EyeCutSceneTest, ModifyingCarTimeline) {
  blink("Modifying Car", 6.0f);
  // One frame at 60 per second closes 0.6 / 60 = 0.01. Had the top lid kept the scene's 0.3, it
  // would now be near 0.31.
  w.step();
  // The lids start open whatever the scene said, and the first frame closes them a little.
  EXPECT_NEAR(lid("top"), 0.6f / 60.0f, 1e-4f);
  EXPECT_FALSE(line_shown());

  // Closing: 0.6 of the lid per second.
  w.run_for(0.5);
  EXPECT_NEAR(lid("top"), 0.3f, 0.02f);
  EXPECT_FLOAT_EQ(lid("bottom"), lid("top"));
  // At 0.6 per second a lid needs 1 / 0.6, about 1.67 s, so by 1.8 s it has stopped at exactly 1.
  w.run_for(1.3);  // 1.8 s: closed
  EXPECT_FLOAT_EQ(lid("top"), 1.0f);
  EXPECT_FLOAT_EQ(lid("bottom"), 1.0f);

  // The line shows from about 2.7 s after the call, for 6 s.
  w.run_for(0.8);  // 2.6 s
  EXPECT_FALSE(line_shown());
  w.run_for(0.2);  // 2.8 s
  EXPECT_TRUE(line_shown());
  EXPECT_EQ(line(), "Modifying Car");
  // Shown at about 2.7 s for 6 s, the line goes at about 8.7 s; the checks at 8.6 and 8.8 s
  // bracket that moment.
  w.run_for(5.8);  // 8.6 s
  EXPECT_TRUE(line_shown());
  w.run_for(0.2);  // 8.8 s
  EXPECT_FALSE(line_shown());

  // Closed one more second, then opening.
  w.run_for(0.8);  // 9.6 s
  EXPECT_FLOAT_EQ(lid("top"), 1.0f);
  // Opening starts at about 9.7 s, so 0.9 s later 0.54 has opened and about 0.46 is left. The lids
  // are fully open near 11.4 s, between the next two checks.
  w.run_for(1.0);  // 10.6 s
  EXPECT_NEAR(lid("top"), 0.45f, 0.1f);
  EXPECT_FLOAT_EQ(lid("bottom"), lid("top"));
  w.run_for(0.6);  // 11.2 s
  EXPECT_TRUE(overlay_shown());
  w.run_for(0.3);  // 11.5 s: gone
  EXPECT_FALSE(overlay_shown());
  EXPECT_FLOAT_EQ(lid("top"), 0.0f);
  EXPECT_FLOAT_EQ(lid("bottom"), 0.0f);
}

TEST_F(EyeCutSceneTest, ASecondCallInTheSameSceneShowsTheOverlayButNothingMoves) {
  blink("Modifying Car", 1.0f);
  // With one second of text the blink takes about 6.4 s, so 8 s is enough to finish it.
  w.run_for(8.0);
  ASSERT_FALSE(overlay_shown());
  blink("Next morning", 1.0f);
  w.run_for(8.0);
  EXPECT_TRUE(overlay_shown());
  EXPECT_FLOAT_EQ(lid("top"), 0.0f);
  EXPECT_FALSE(line_shown());
  // The second blink() did set Statement, but the text object keeps the first line because the
  // sequence does not run again.
  EXPECT_EQ(line(), "Modifying Car");
}

TEST_F(EyeCutSceneTest, WithGameTimeStoppedTheLidsAndTheLineWait) {
  blink("Later", 1.0f);
  w.run_for(0.5);
  const float half = lid("top");
  ASSERT_GT(half, 0.0f);
  w.time().set_scale(0.0f);
  w.run_for(3.0);
  EXPECT_FLOAT_EQ(lid("top"), half);
  w.time().set_scale(1.0f);
  // Two seconds of game time have now passed: the lids closed at about 1.67 s and the line is due
  // at about 2.7 s.
  w.run_for(1.5);  // closed, the line's first wait running
  EXPECT_FLOAT_EQ(lid("top"), 1.0f);
  w.time().set_scale(0.0f);
  w.run_for(3.0);
  EXPECT_FALSE(line_shown()) << "the wait before the line is in game time";
  w.time().set_scale(1.0f);
  // This brings game time to 3.0 s, inside the line's one second on screen.
  w.run_for(1.0);
  EXPECT_TRUE(line_shown());
  EXPECT_EQ(line(), "Later");
}

TEST(EyeCutSceneContent, TheLineIsRequiredAndTwoLidsAreNeeded) {
  {
    World w;
    EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "eye", "components": [
        { "type": "EyeCutScene", "Fill_Images": [] } ] } ] })"));
    EXPECT_NE(w.error_text().find("SceneText"), std::string::npos) << w.error_text();
  }
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "eye", "active": false, "components": [
        { "type": "EyeCutScene", "Fill_Images": ["@top"], "SceneText": "@line" } ],
      "children": [
        { "id": "top", "components": [ { "type": "Image" } ] },
        { "id": "line", "components": [ { "type": "Text" } ] } ] } ] })"))
      << w.error_text();
  // Runs the type's own lint rules on the loaded component, so the count below covers
  // EyeCutScene's problems and nothing else in the scene.
  const TypeInfo* info = TypeRegistry::global().find("EyeCutScene");
  ASSERT_NE(info, nullptr);
  std::vector<LoadError> problems;
  LintReport r(problems, "scene.json", "/eye");
  for (const auto& rule : info->lint_rules) rule(*w.component<EyeCutScene>("eye"), r);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].pointer, "/eye/Fill_Images");

  // Played anyway, the missing lid is a logged fault and the game goes on.
  w.by_id("eye")->set_active(true);
  w.run_for(0.5);
  EXPECT_TRUE(w.log().contains("fault in EyeCutScene"));
}

}  // namespace
}  // namespace hollyfen
