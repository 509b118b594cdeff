// The quiz: the panel's delay, the heading of each question, wrong answers marked red with a
// cross and disabled, the right one green with a tick and the next question, and the win after
// the last.
#include "game/minigames/quiz_panel.h"

#include <gtest/gtest.h>

#include "minigame_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::MinigameScene;
using testing::press;
using testing::thing;

// `count` questions "q<i>", each with a right answer "q<i>right" and two wrong ones
// "q<i>wrong0", "q<i>wrong1".
struct Quiz : MinigameScene {
  // The quiz object is loaded inactive and switched on at the end, so the panel's delays count
  // from there and not from the load. panel_shown chooses between the two openings: a hidden panel
  // that appears later, or one that is up from the start.
  explicit Quiz(int count = 6, bool panel_shown = false, int level = 11) {
    json questions = json::array();
    for (int i = 0; i < count; ++i) questions.push_back("@q" + std::to_string(i));
    g.add(thing("quiz",
                json::array({{{"type", "Canvas"}},
                             {{"type", "QuizPanel"},
                              {"MainPanel", "@panel"},
                              {"questions", questions},
                              {"tick", "@tick"},
                              {"cross", "@cross"},
                              {"green", "green"},
                              {"orange", "orange"},
                              {"red", "red"},
                              {"headingText", "@heading"}}}),
                false));
    g.add(thing("panel", json::array(), panel_shown, "quiz"));
    g.add(thing("heading", json::array({{{"type", "Text"}}}), true, "panel"));
    g.add(thing("tick", json::array(), false, "panel"));
    g.add(thing("cross", json::array(), false, "panel"));
    for (int i = 0; i < count; ++i) {
      const std::string q = "q" + std::to_string(i);
      // The question starts hidden while its answers are active, so the answers become visible and
      // pressable together with their question.
      g.add(thing(q, json::array(), false, "panel"));
      // The right answer sits in the middle, so a panel that marked the first or last child would
      // be caught.
      for (const char* a : {"wrong0", "right", "wrong1"}) {
        g.add(thing(q + a,
                    json::array({{{"type", "Image"}, {"sprite", "plain"}},
                                 press("@quiz.CheckAnswer", std::string(a) == "right" ? 1 : 0)}),
                    true, q));
      }
    }
    // The three marking pictures and the starting one need entries of their own, so picture() can
    // tell them apart by name.
    json sprites = {{"plain", {{"shape", "rect"}}},
                    {"green", {{"shape", "rect"}}},
                    {"orange", {{"shape", "rect"}}},
                    {"red", {{"shape", "rect"}}}};
    EXPECT_TRUE(load(level, json{{"sprites", sprites}})) << w.error_text();
    // One step after activation lets the quiz start, so a panel that is already shown has its
    // heading when the constructor returns.
    w.by_id("quiz")->set_active(true);
    w.step();
  }
  std::string heading() { return w.component<Text>("heading")->text; }
  // Gives the sprite's name, which the tests compare with the names set in the green and red
  // fields.
  std::string picture(const std::string& id) { return w.component<Image>(id)->sprite.name; }
  bool pressable(const std::string& id) { return w.component<Button>(id)->pressable(); }
  bool answer(const std::string& id) { return w.runtime().service<Ui>().click(*w.by_id(id)); }
  bool shown(const std::string& id) { return on(id.c_str()); }
};

TEST(QuizPanel, AHiddenPanelComesAfterFourSecondsAndTheFirstQuestionHalfASecondLater) {
  Quiz q;
  // The panel is still hidden at 3.9 s and up at about 4.05 s with its heading set. The first
  // question follows at about 4.55 s, only half a second after the panel.
  q.w.run_for(3.9);
  EXPECT_FALSE(q.on("panel"));
  q.w.run_for(0.15);
  EXPECT_TRUE(q.on("panel"));
  EXPECT_EQ(q.heading(), "Question No. 1 / 6");
  EXPECT_FALSE(q.shown("q0"));
  q.w.run_for(0.5);
  EXPECT_TRUE(q.shown("q0"));
  EXPECT_FALSE(q.shown("q1"));
}

// A panel that is up from the start skips the four seconds: the heading is there after one frame,
// and the question comes between 0.45 and 0.55 s.
TEST(QuizPanel, AShownPanelAsksTheFirstQuestionAfterHalfASecond) {
  Quiz q(6, true);
  EXPECT_EQ(q.heading(), "Question No. 1 / 6");
  q.w.run_for(0.45);
  EXPECT_FALSE(q.shown("q0"));
  q.w.run_for(0.1);
  EXPECT_TRUE(q.shown("q0"));
}

TEST(QuizPanel, AWrongAnswerIsCrossedRedAndDisabledWhileTheOthersStayOpen) {
  Quiz q(6, true);
  q.w.run_for(0.6);
  ASSERT_TRUE(q.answer("q0wrong1"));
  // Read without a step: a wrong answer is marked and disabled within the click itself.
  EXPECT_TRUE(q.on("cross"));
  EXPECT_EQ(q.picture("q0wrong1"), "red");
  EXPECT_FALSE(q.pressable("q0wrong1"));
  EXPECT_FALSE(q.answer("q0wrong1")) << "a disabled answer cannot be chosen again";
  EXPECT_TRUE(q.pressable("q0wrong0"));
  EXPECT_TRUE(q.pressable("q0right"));
  // Only the cross is temporary. The red picture and the disabled button stay, so a wrong choice
  // cannot be tried twice.
  q.w.run_for(1.05);
  EXPECT_FALSE(q.on("cross")) << "the cross shows for a second";
  EXPECT_TRUE(q.shown("q0")) << "the question stays until it is answered right";
  EXPECT_EQ(q.picture("q0wrong1"), "red");
  EXPECT_FALSE(q.pressable("q0wrong1"));
}

TEST(QuizPanel, TheRightAnswerIsTickedGreenAndTheNextQuestionFollows) {
  Quiz q(6, true);
  q.w.run_for(0.6);
  ASSERT_TRUE(q.answer("q0right"));
  // The right answer is checked a frame later than a wrong one. The double-tap test shows that its
  // button can still be pressed in the frame of the click.
  q.w.step();
  EXPECT_TRUE(q.on("tick"));
  EXPECT_EQ(q.picture("q0right"), "green");
  EXPECT_FALSE(q.pressable("q0right"));
  // The tick stays for one second: the first question is still up at 0.9 s and gone at about 1.05
  // s, when the heading already counts the next one. The next question itself needs another 0.5 s.
  q.w.run_for(0.9);
  EXPECT_TRUE(q.shown("q0"));
  q.w.run_for(0.15);
  EXPECT_FALSE(q.shown("q0"));
  EXPECT_FALSE(q.on("tick"));
  EXPECT_EQ(q.heading(), "Question No. 2 / 6") << "the panel is up: the heading changes at once";
  EXPECT_FALSE(q.shown("q1"));
  q.w.run_for(0.5);
  EXPECT_TRUE(q.shown("q1"));
}

TEST(QuizPanel, ADoubleTapOnTheRightAnswerMovesOnOnlyOnce) {
  Quiz q(6, true);
  q.w.run_for(0.6);
  ASSERT_TRUE(q.answer("q0right"));
  // Both taps reach the quiz before a frame runs. If each one moved it on, the heading would read
  // 3 and the second question would be skipped.
  ASSERT_TRUE(q.answer("q0right")) << "still pressable in the frame of the first tap";
  q.w.run_for(1.7);
  EXPECT_EQ(q.heading(), "Question No. 2 / 6");
  EXPECT_TRUE(q.shown("q1"));
  // The index counts from zero, so 1 is the question whose heading says No. 2.
  EXPECT_EQ(q.w.component<QuizPanel>("quiz")->current_question(), 1);
}

TEST(QuizPanel, SixRightAnswersCountOneToSixAndWinAboutASecondAfterTheLast) {
  Quiz q(6, true);
  q.w.run_for(0.6);
  for (int i = 0; i < 6; ++i) {
    const std::string id = "q" + std::to_string(i);
    EXPECT_EQ(q.heading(), "Question No. " + std::to_string(i + 1) + " / 6");
    ASSERT_TRUE(q.shown(id));
    // The wrong and the right answer are given in the same frame, so a mistake must not block or
    // delay the right answer.
    ASSERT_TRUE(q.answer(id + "wrong0"));
    ASSERT_TRUE(q.answer(id + "right"));
    // 1.6 s covers the one second of the tick and the half second before the next question. After
    // the last answer there is no wait, so the time to the win can be measured below.
    if (i < 5) q.w.run_for(1.6);
  }
  // Not yet won at 0.95 s, won at 1.05 s. The quiz is switched off with the win, and the success
  // panel follows within two more seconds.
  q.w.run_for(0.95);
  EXPECT_FALSE(q.won());
  q.w.run_for(0.1);
  EXPECT_TRUE(q.won());
  EXPECT_FALSE(q.on("quiz"));
  q.w.run_for(2.0);
  EXPECT_TRUE(q.on("win"));
  EXPECT_TRUE(q.on("mainCam")) << "the homework level keeps the main camera for its success";
  EXPECT_FALSE(q.on("successCam"));
}

TEST(QuizPanel, TheHeadingSaysOutOfSixWhateverTheNumberOfQuestions) {
  Quiz q(3, true);
  q.w.run_for(0.6);
  for (int i = 0; i < 3; ++i) {
    // The total in the heading is fixed text, so it says 6 with three questions too. The win
    // follows the real number: it comes after the third right answer.
    EXPECT_EQ(q.heading(), "Question No. " + std::to_string(i + 1) + " / 6");
    ASSERT_TRUE(q.answer("q" + std::to_string(i) + "right"));
    q.w.run_for(1.6);
  }
  EXPECT_TRUE(q.won()) << "three questions, three right answers";
}

}  // namespace
}  // namespace hollyfen
