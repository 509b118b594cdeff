// The instruction panel that holds game time until OK, the information pop-up and line, the
// fade, the tutorial and the typewriter.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/level_info_check.h"
#include "game/core/t_text.h"
#include "game/core/tutorial.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "platform/audio/audio.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

struct Level {
  World w;
  GameManager* gm = nullptr;
  explicit Level(int level, GameplayScene scene = GameplayScene()) {
    EXPECT_TRUE(scene.load_into(w, level)) << w.error_text();
    w.step();
    gm = w.component<GameManager>("gm");
  }
  bool on(const char* id) { return w.by_id(id)->active_in_hierarchy(); }
  float scale() { return w.time().time_scale(); }
};

GameplayScene with_instruction_at_start(int level) {
  GameplayScene scene;
  scene.zone(level)["InstructionAtStart"] = true;
  return scene;
}

TEST(Instructions, PanelOpensAfterTwoSecondsAndOkStopsTimeAfterAnother0_4) {
  Level l(2, with_instruction_at_start(2));
  l.w.run_for(1.95);
  EXPECT_FALSE(l.on("instruction"));
  l.w.run_for(0.1);
  EXPECT_TRUE(l.on("popup"));
  EXPECT_TRUE(l.on("instruction"));
  EXPECT_EQ(l.w.component<Text>("statement")->text, "Instruction 2");
  EXPECT_FALSE(l.on("okBtn"));
  EXPECT_FLOAT_EQ(l.scale(), 1.0f);
  l.w.run_for(0.4);
  EXPECT_TRUE(l.on("okBtn"));
  EXPECT_FLOAT_EQ(l.scale(), 0.0f);
  // Game time stays stopped until OK: nothing of the level moves on.
  const double frozen = l.w.time().time();
  l.w.run_for(3.0);
  EXPECT_DOUBLE_EQ(l.w.time().time(), frozen);

  ASSERT_TRUE(l.w.runtime().service<Ui>().click(*l.w.by_id("okBtn")));
  EXPECT_FLOAT_EQ(l.scale(), 1.0f);
  EXPECT_FALSE(l.on("instruction"));
  EXPECT_FALSE(l.on("popup"));
  EXPECT_TRUE(l.on("pauseBtn"));
  EXPECT_TRUE(l.on("joystick"));
}

TEST(Instructions, WithoutInstructionAtStartNothingOpensUntilAsked) {
  Level l(2);
  l.w.run_for(4.0);
  EXPECT_FALSE(l.on("instruction"));
  l.w.by_id("mainCam")->set_active(false);  // as a cut scene leaves it
  l.gm->LevelInstructions();
  EXPECT_TRUE(l.on("mainCam"));
  l.w.run_for(2.5);
  EXPECT_TRUE(l.on("okBtn"));
}

TEST(Instructions, InformationPopupCopiesTheStatementAndHoldsTime) {
  GameplayScene scene;
  scene.component("statement", "Text")["text"] = "left by the scene";
  Level l(2, scene);
  l.gm->LevelInfo();  // before any instruction was shown
  EXPECT_EQ(l.w.component<Text>("infoText")->text, "left by the scene");
  EXPECT_TRUE(l.on("popup"));
  EXPECT_FLOAT_EQ(l.scale(), 0.0f);
  l.gm->InfoOk();
  EXPECT_FALSE(l.on("popup"));
  EXPECT_FLOAT_EQ(l.scale(), 1.0f);
}

TEST(Instructions, FadeCoversTheScreenForASecondThenClears) {
  Level l(2);
  SceneObject& fade = *l.w.by_id("fade");
  CanvasGroup& group = *fade.get_component<CanvasGroup>();
  l.gm->ImageFade();
  EXPECT_TRUE(fade.active_self());
  EXPECT_NEAR(group.alpha, 0.05f, 1e-4f);
  l.w.step(19);
  EXPECT_NEAR(group.alpha, 1.0f, 1e-4f);  // covered after 20 steps of 0.05
  l.w.run_for(1.0);
  EXPECT_TRUE(fade.active_self());
  EXPECT_GT(group.alpha, 0.9f);
  l.w.run_for(0.5);
  EXPECT_FALSE(fade.active_self());
}

TEST(Instructions, EyeBlinkHandsTheOverlayItsLineAndTime) {
  Level l(28);
  l.gm->EyeBlinkCutScene("Modifying Car", 3.5f);
  EXPECT_TRUE(l.on("eye"));
  EyeCutScene& eye = *l.w.component<EyeCutScene>("eye");
  EXPECT_EQ(eye.Statement, "Modifying Car");
  EXPECT_FLOAT_EQ(eye.TextTime, 3.5f);
}

GameplayScene with_info_line(const char* level_statement) {
  GameplayScene scene;
  scene.zone(2)["level_Statement"] = level_statement;
  scene.add({{"id", "infoPanel"}, {"parent", "@hud"}});
  scene.add({{"id", "infoLine"},
             {"parent", "@hud"},
             {"active", false},
             {"components", json::array({{{"type", "LevelInfoCheck"},
                                          {"myPanel", "@infoPanel"},
                                          {"myText", "@levelInfo"}}})}});
  return scene;
}

// Half a second after the line is shown it is checked: the step's own text, else the level's
// instruction; only a level without one hides the line.
TEST(LevelInfoCheck, HalfASecondAfterItIsShownTheLineShowsTheStepOrTheLevelInstruction) {
  const struct {
    const char* step_text;
    const char* level_statement;
    const char* shows;  // empty: hidden
  } cases[] = {{"Go to the kitchen", "Instruction 2", "Go to the kitchen"},
               {"", "Instruction 2", "Instruction 2"},
               {"", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    Level l(2, with_info_line(c.level_statement));
    l.w.component<Text>("levelInfo")->text = c.step_text;
    l.w.by_id("infoLine")->set_active(true);
    l.w.run_for(0.45);
    EXPECT_TRUE(l.on("infoPanel"));
    l.w.run_for(0.1);
    const bool shown = *c.shows != '\0';
    EXPECT_EQ(l.on("infoPanel"), shown);
    EXPECT_EQ(l.on("levelInfo"), shown);
    EXPECT_EQ(l.w.component<Text>("levelInfo")->text, c.shows);
  }
}

// After the check the line follows its text: a step that writes its instruction later, or
// clears it, is seen at once without the interface going off and on.
TEST(LevelInfoCheck, AfterTheCheckTheLineFollowsItsText) {
  Level l(2, with_info_line(""));
  Text& text = *l.w.component<Text>("levelInfo");
  text.text = "";
  l.w.by_id("infoLine")->set_active(true);
  l.w.run_for(0.6);
  ASSERT_FALSE(l.on("levelInfo"));
  text.text = "Take the plate to the dining table";
  l.w.step();
  EXPECT_TRUE(l.on("infoPanel"));
  EXPECT_TRUE(l.on("levelInfo"));
  text.text = "";
  l.w.step();
  EXPECT_FALSE(l.on("infoPanel"));
}

// A check on any other text (a level switching its tutorial panel off when the play interface
// comes back) keeps the one look: no level instruction is filled in, nothing is followed.
TEST(LevelInfoCheck, OnAnotherTextItLooksOnceAndFillsNothingIn) {
  GameplayScene scene = with_info_line("Instruction 2");
  scene.add({{"id", "other"},
             {"parent", "@hud"},
             {"active", false},
             {"components", json::array({{{"type", "Text"}, {"text", ""}},
                                         {{"type", "LevelInfoCheck"},
                                          {"myPanel", "@tutorial"},
                                          {"myText", "@other"}}})}});
  scene.add({{"id", "tutorial"}, {"parent", "@hud"}});
  Level l(2, scene);
  l.w.by_id("other")->set_active(true);
  l.w.run_for(0.6);
  EXPECT_FALSE(l.on("tutorial"));
  EXPECT_EQ(l.w.component<Text>("other")->text, "");
  l.w.by_id("tutorial")->set_active(true);  // the level shows its panel again
  l.w.step(3);
  EXPECT_TRUE(l.on("tutorial"));
}

GameplayScene with_tutorial(int steps) {
  GameplayScene scene;
  json tt = json::array();
  for (int i = 0; i < steps; ++i) {
    const std::string n = std::to_string(i);
    for (const char* part : {"img", "arrow", "text"}) {
      scene.add({{"id", std::string(part) + n}, {"parent", "@hud"}, {"active", false}});
    }
    tt.push_back({{"Image", "@img" + n}, {"Arrow", "@arrow" + n}, {"Text", "@text" + n}});
  }
  scene.add({{"id", "tutOk"}, {"parent", "@hud"}, {"active", false}});
  scene.add(
      {{"id", "tutorial"},
       {"components", json::array({{{"type", "Tutorial"}, {"tt", tt}, {"OkButton", "@tutOk"}}})}});
  return scene;
}

TEST(Tutorial, StepsShowOneAfterAnotherAndTheLastOkOpensTheInstruction) {
  Level l(0, with_tutorial(3));
  Tutorial& t = *l.w.component<Tutorial>("tutorial");
  l.w.run_for(0.55);
  EXPECT_TRUE(l.on("img0"));
  EXPECT_FALSE(l.on("arrow0"));
  l.w.run_for(0.5);
  EXPECT_TRUE(l.on("arrow0"));
  l.w.run_for(0.5);
  EXPECT_TRUE(l.on("text0"));
  EXPECT_FALSE(l.on("tutOk"));
  l.w.run_for(2.0);
  EXPECT_TRUE(l.on("tutOk"));

  t.chaloOk();
  EXPECT_EQ(t.counter, 1);
  EXPECT_TRUE(l.on("img0"));
  EXPECT_FALSE(l.on("arrow0"));
  EXPECT_FALSE(l.on("text0"));
  EXPECT_FALSE(l.on("tutOk"));
  l.w.run_for(3.6);
  EXPECT_TRUE(l.on("text1"));
  t.chaloOk();
  l.w.run_for(3.6);
  EXPECT_TRUE(l.on("tutOk"));
  t.chaloOk();  // the last step: the instruction comes, the tutorial stays on screen
  EXPECT_EQ(t.counter, 2);
  l.w.run_for(2.5);
  EXPECT_TRUE(l.on("instruction"));
  for (const char* id : {"img0", "img1", "img2", "arrow2", "text2", "tutOk"}) {
    EXPECT_TRUE(l.on(id)) << id;
  }
}

TEST(T_Text, TypesLetterByLetterWithAClickEvenWhenSoundIsOff) {
  GameplayScene scene;
  scene.add(
      {{"id", "story"},
       {"parent", "@hud"},
       {"components",
        json::array(
            {{{"type", "Text"}, {"text", ">"}},
             {{"type", "AudioSource"}},
             {{"type", "T_Text"}, {"Statement", "Hé!"}, {"MyText", "@story"}, {"clip", "key"}}})}});
  Level l(2, scene);  // "SoundOnPref" missing: effects are off
  Text& text = *l.w.component<Text>("story");
  EXPECT_EQ(text.text, ">H");  // not cleared first; the first letter comes at once
  l.w.run_for(0.06);
  EXPECT_EQ(text.text, ">Hé");  // a two-byte letter comes whole
  l.w.run_for(0.06);
  EXPECT_EQ(text.text, ">Hé!");
  l.w.run_for(0.5);
  EXPECT_EQ(text.text, ">Hé!");
  const auto clicks = l.w.runtime().service<Audio>().played("key");
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_FLOAT_EQ(clicks[0].volume, 0.8f);
}

}  // namespace
}  // namespace hollyfen
