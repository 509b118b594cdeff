// The dance: the first button after 2 s, the family dancing each figure together, one button at
// a time, and the win 4 s after the fifth figure.
#include "game/tasks/do_the_dance.h"

#include <gtest/gtest.h>

#include "../minigames/minigame_scene.h"
#include "platform/anim/animation_controller.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::MinigameScene;
using testing::press;
using testing::thing;

// Plays a dance of five figures through its buttons: the first appears after a wait, each press
// sets three family members dancing the same figure, and the next button, or after the fifth the
// win, follows 4 s later. The fixture wires all five buttons to the same Dance call, so the
// component itself has to keep track of which figure is due. It also supplies states and clips
// named Dance1 to Dance5, which the family's controller needs to show the figures.
struct Party : MinigameScene {
  Party() {
    json buttons = json::array();
    for (int i = 0; i < 5; ++i) buttons.push_back("@dance" + std::to_string(i));
    g.add(thing("dance",
                json::array({{{"type", "DoTheDance"},
                              {"Anims", {"Dance1", "Dance2", "Dance3", "Dance4", "Dance5"}},
                              {"DanceButtons", buttons},
                              {"OtherPlayers", {"@father", "@son"}},
                              {"Player", "@mother"}}}),
                false));
    for (int i = 0; i < 5; ++i) {
      g.add(thing("dance" + std::to_string(i), json::array({press("@dance.Dance")}), false, "hud"));
    }
    json states = json::object();
    json clips = json::object();
    for (int i = 1; i <= 5; ++i) {
      // Each figure lasts 3.5 s and falls back to Idle, so it is over before the next button comes
      // at 4 s.
      states["Dance" + std::to_string(i)] = {{"seconds", 3.5}, {"next", "Idle"}};
      clips["Dance" + std::to_string(i)] = {{"seconds", 3.5}};
    }
    EXPECT_TRUE(
        load(1, json{{"controllers", {{"family", {{"states", states}}}}}, {"clips", clips}}))
        << w.error_text();
    w.component<GameManager>("gm")->CharacterControls();
    // The dance object was added inactive, so its first wait begins here, once everything else is
    // loaded.
    w.by_id("dance")->set_active(true);
    w.step();
  }
  std::string state(const char* id) {
    return w.component<AnimationController>(id)->current_state();
  }
  int buttons_shown() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += on(("dance" + std::to_string(i)).c_str());
    return n;
  }
};

TEST(DoTheDance, ItHidesTheControlsAndShowsTheFirstButtonAfterTwoSeconds) {
  Party p;
  EXPECT_FALSE(p.on("joystick"));
  EXPECT_FALSE(p.on("pauseBtn"));
  p.w.run_for(1.9);
  EXPECT_EQ(p.buttons_shown(), 0);
  p.w.run_for(0.15);
  EXPECT_TRUE(p.on("dance0"));
  EXPECT_EQ(p.buttons_shown(), 1);
}

TEST(DoTheDance, TheFamilyDancesEachFigureTogetherAndTheFifthWins) {
  Party p;
  p.w.run_for(2.1);
  // Stops her animation once, before the first press, so that the speed of 1 checked below must
  // have been set by the press.
  p.w.component<AnimationController>("mother")->speed = 0.0f;
  for (int i = 0; i < 5; ++i) {
    const std::string button = "dance" + std::to_string(i);
    const std::string figure = "Dance" + std::to_string(i + 1);
    SCOPED_TRACE(figure);
    ASSERT_TRUE(p.click(button.c_str()));
    // The same figure, started in the same frame.
    EXPECT_EQ(p.state("mother"), figure);
    EXPECT_EQ(p.state("father"), figure);
    EXPECT_EQ(p.state("son"), figure);
    EXPECT_EQ(p.state("daughter"), "Idle") << "not among those who dance";
    EXPECT_FLOAT_EQ(p.w.component<AnimationController>("mother")->speed, 1.0f);
    EXPECT_EQ(p.buttons_shown(), 0);
    // The checks fall at 3.95 s and 4.05 s after the press, around the 4 s at which the next
    // button or the win is due.
    p.w.run_for(3.95);
    EXPECT_FALSE(p.won());
    p.w.run_for(0.1);
    if (i < 4) {
      EXPECT_TRUE(p.on(("dance" + std::to_string(i + 1)).c_str()));
      EXPECT_EQ(p.buttons_shown(), 1);
    }
  }
  EXPECT_TRUE(p.won());
  EXPECT_EQ(p.buttons_shown(), 0) << "no sixth button";
  // The count is an index from zero and stays at the fifth figure, 4, instead of running on to 5.
  EXPECT_EQ(p.w.component<DoTheDance>("dance")->count, 4);
}

}  // namespace
}  // namespace hollyfen
