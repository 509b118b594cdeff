// The passing game: the pitch volume's camera and controls, the turn order and its
// instruction, the two pass sequences on the real physics (the ball reaches the child and comes
// back), the wrong pass and the sixth pass, and the fail zone.
#include <cstdio>

#include <gtest/gtest.h>

#include "game/characters/player_move.h"
#include "game/minigames/fail_football.h"
#include "game/minigames/foot_ball.h"
#include "game/minigames/play_game.h"
#include "minigame_scene.h"
#include "platform/anim/animation_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::MinigameScene;
using testing::press;
using testing::thing;

// The pitch of the football level, moved to the origin: the father kicks from (0, 0, 0)
// towards +Z, the daughter stands forward left, the son forward right. The ball's mass and
// drag are the level's.
constexpr float kBallMass = 2.0f;
constexpr float kBallDrag = 0.9f;
const glm::vec3 kDaughterAt{-2.6f, 0.0f, 7.4f};
const glm::vec3 kSonAt{2.6f, 0.0f, 7.4f};
// The sphere's radius is 0.11, so at a height of 0.12 its lowest point starts 0.01 above y = 0.
// The ball and the "spot" marker both use this position, so distance from here tells whether the
// ball was put back.
const glm::vec3 kSpot{0.0f, 0.12f, 0.8f};

// Yaw is in degrees about the vertical axis. The children get 180, which turns them to face -Z,
// back towards the father.
json place(glm::vec3 p, float yaw = 0.0f) {
  return {{"position", {p.x, p.y, p.z}}, {"rotation", {0, yaw, 0}}};
}

// Builds the whole scene as JSON in the constructor and loads it there, so a test starts with a
// running pitch. New objects must go into g before load(), which dumps g once. The "@id"
// references may name objects added further down, because everything reaches the loader as one
// document.
struct Pitch : MinigameScene {
  explicit Pitch(int level = 22) {
    g.object("father")["transform"] = place({0.0f, 0.0f, 0.0f});
    g.object("daughter")["transform"] = place(kDaughterAt, 180.0f);
    g.object("son")["transform"] = place(kSonAt, 180.0f);
    g.object("mother")["transform"] = place({0.0f, 0.0f, -12.0f});
    // thing() writes no transform for a position of exactly zero, so the 0.001 is what gives this
    // marker a transform of its own.
    g.add(thing("fatherSpot", json::array(), true, "", {0.0f, 0.0f, 0.001f}));
    g.add(thing("spot", json::array(), true, "", kSpot));
    json ball = thing("ball",
                      json::array({{{"type", "SphereCollider"}, {"radius", 0.11}},
                                   {{"type", "RigidBody"},
                                    {"mass", kBallMass},
                                    {"drag", kBallDrag},
                                    {"angularDrag", 0.5}},
                                   {{"type", "FootBall"},
                                    {"Daughter", "@daughter"},
                                    {"Son", "@son"},
                                    {"Player", "@father"},
                                    {"kick", "Kick"},
                                    {"Ins", "@ins"},
                                    {"myButtons", {"@toDaughter", "@toSon"}},
                                    {"Myparticle", "@spot"},
                                    {"Left", "@left"},
                                    {"Right", "@right"},
                                    {"PlayerPosition", "@fatherSpot"}}}),
                      true, "", kSpot);
    // thing() has no parameter for a tag, so it is set on the JSON before the ball is added to the
    // scene.
    ball["tag"] = "FootBall";
    g.add(ball);
    // The kicking area: the father's spot and the way in behind him; the children stand outside.
    json area =
        thing("area",
              json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {5, 2, 16}}},
                           {{"type", "PlayGame"},
                            {"Controls", "@controls"},
                            {"ft", "@ball"},
                            {"SceneCam", "@footballCam"}}}),
              true, "", {0.0f, 1.0f, -5.0f});
    // The box is centred at z = -5 and 16 long, so its front edge is at z = 3. The ball's spot at
    // 0.8 lies inside, the children at 7.4 do not.
    g.add(area);
    // The zone spans z = 13 to 15 and is 30 wide. It starts 5.6 behind the children, so a pass
    // that stops at their feet does not touch it.
    g.add(thing("edge",
                json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {30, 2, 2}}},
                             {{"type", "FailFootball"}, {"failText", "@failText"}}}),
                true, "", {0.0f, 1.0f, 14.0f}));
    g.add(thing("failText", json::array({{{"type", "Text"}, {"text", "Out!"}}}), false, "hud"));
    g.add(thing("footballCam", json::array({{{"type", "Camera"}, {"kind", "cutscene"}}}), false));
    // Hidden at the start. The instruction, buttons and arrows below are active themselves but are
    // its children, so on() reports them only while the controls are shown.
    g.add(thing("controls", json::array(), false, "hud"));
    g.add(thing("ins", json::array({{{"type", "Text"}}}), true, "controls"));
    g.add(thing("toDaughter", json::array({press("@ball.FatherToDaughter")}), true, "controls"));
    g.add(thing("toSon", json::array({press("@ball.FatherToSon")}), true, "controls"));
    g.add(thing("left", json::array(), true, "controls"));
    g.add(thing("right", json::array(), true, "controls"));
    // Hidden under the zone of the level being played, so its appearance shows that the zone was
    // found by level number. The parent id has to match the level passed to load().
    g.add(thing("props", json::array(), false, "zone" + std::to_string(level)));
    // Kick lasts one second and then returns to Idle. load() merges controller entries state by
    // state, so if the fixture already has a "family" controller, its other states are kept.
    json kick = {{"family", {{"states", {{"Kick", {{"seconds", 1.0}, {"next", "Idle"}}}}}}}};
    // ASSERT_TRUE cannot be used in a constructor because it returns a value-less return from a
    // void function. A failed load is therefore reported with the loader's text, but the test body
    // still runs.
    EXPECT_TRUE(load(level, json{{"controllers", kick}, {"clips", {{"Kick", {{"seconds", 1.0}}}}}}))
        << w.error_text();
  }
  FootBall& ball() { return *w.component<FootBall>("ball"); }
  glm::vec3 ball_at() { return w.by_id("ball")->transform().position(); }
  std::string ins() { return w.component<Text>("ins")->text; }
  std::string state(const char* id) {
    return w.component<AnimationController>(id)->current_state();
  }
  bool pressable(const char* id) { return w.component<Button>(id)->pressable(); }
  // The mother walks onto the kicking area.
  void walk_in() {
    // The wait after the move gives the trigger and the components a few frames to react before a
    // test reads the result.
    w.by_id("mother")->transform().set_position({0.0f, 0.0f, -8.0f});
    w.run_for(0.1);
  }
  // Leaves the height out, so only the distance along the ground counts.
  static float flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }
};

TEST(PlayGame, ThePlayerWalkingInTakesTheFootballViewAndControlsForGood) {
  Pitch p;
  EXPECT_FALSE(p.on("controls")) << "the ball lies there, but the player is not in";
  // Switches the interface off first. Otherwise a pause button that was already on would satisfy
  // the check below without the walk-in doing anything.
  p.w.component<GameManager>("gm")->GuiOff();
  p.walk_in();
  EXPECT_FALSE(p.on("mainCam"));
  EXPECT_TRUE(p.on("footballCam"));
  EXPECT_FALSE(p.on("joystick"));
  EXPECT_TRUE(p.on("pauseBtn")) << "the first entry of the play interface";
  EXPECT_TRUE(p.on("props")) << "the level zone's first child";
  EXPECT_FALSE(p.w.component<AnimationController>("mother")->applyRootMotion);
  EXPECT_FALSE(p.w.component<PlayerMove>("mother")->enabled()) << "she stops where she stepped in";
  EXPECT_TRUE(p.on("controls"));
  // z = -30 is well outside the area, whose far edge is at z = -13, so this is a real exit from
  // the trigger.
  p.w.by_id("mother")->transform().set_position({0.0f, 0.0f, -30.0f});
  p.w.run_for(0.2);
  EXPECT_TRUE(p.on("footballCam")) << "leaving does not undo the view";
  EXPECT_TRUE(p.on("controls"));
}

TEST(PlayGame, TheInstructionAndCueFollowTheTurnOrder) {
  Pitch p;
  p.walk_in();
  // Indexed by the number of passes completed: the daughter's turns are 0, 3 and 5, the son's 1, 2
  // and 4. Index 6, after the last pass, shows the son's text again.
  const bool daughter[] = {true, false, false, true, false, true, false};
  for (int count = 0; count < 7; ++count) {
    // Setting the count directly skips about 13 seconds of play for each turn. One frame is enough
    // for the text and the arrows to follow it.
    p.ball().count = count;
    p.w.step();
    SCOPED_TRACE(count);
    EXPECT_EQ(p.ins(),
              daughter[count] ? "Pass the Ball to Your Daughter" : "Pass the Ball to Your Son");
    EXPECT_EQ(p.on("left"), daughter[count]);
    EXPECT_EQ(p.on("right"), !daughter[count]);
  }
}

TEST(PlayGame, TheControlsHideWhileTheBallIsAwayAndComeBackWhenItIsPutBack) {
  Pitch p;
  p.walk_in();
  ASSERT_TRUE(p.click("toDaughter"));
  p.w.run_for(3.5);
  EXPECT_FALSE(p.on("controls")) << "the ball is out with the daughter";
  // This is 12.8 s after the press, later than the 12.45 s at which a daughter's pass ends at the
  // father, so the ball has been put back by now.
  p.w.run_for(9.3);
  EXPECT_TRUE(p.on("controls")) << "the ball is back on its spot";
  EXPECT_EQ(p.ins(), "Pass the Ball to Your Son");
}

// Where the ball is when the child stops it (count goes up), and when it is back.
struct PassCase {
  const char* button;
  glm::vec3 receiver;
  double reached;  // seconds from the press to the stop at the child
  double back;     // seconds from the press to the stop at the father
};

TEST(FootBall, EachPassReachesItsChildAndComesBackToTheFather) {
  // Both returns take 6 s from the child's stop. The daughter's outward leg is one second longer.
  // Each "reached" time lies just before the count goes up, and the test checks on both sides of
  // it.
  const PassCase cases[] = {{"toDaughter", kDaughterAt, 6.45, 12.45},
                            {"toSon", kSonAt, 5.45, 11.45}};
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.button);
    Pitch p;
    p.walk_in();
    // The son's first turn is at count 1. At count 0 his button would lose the level.
    if (std::string(c.button) == "toSon") p.ball().count = 1;
    const int before = p.ball().count;
    ASSERT_TRUE(p.click(c.button));
    // Checked before any frame runs: the click itself must lock both buttons, or a second press
    // could start another pass during this one. The father is still Idle because the kick begins
    // later.
    EXPECT_FALSE(p.pressable("toDaughter"));
    EXPECT_FALSE(p.pressable("toSon"));
    EXPECT_EQ(p.state("father"), "Idle");
    // This is 2.45 s after the press for the daughter and 1.45 s for the son, both within the
    // one-second Kick state.
    p.w.run_for(c.reached - 4.0);
    EXPECT_EQ(p.state("father"), "Kick");
    p.w.run_for(4.0);
    const glm::vec3 at_child = p.ball_at();
    std::printf("%s: at the child (%.2f, %.2f, %.2f)\n", c.button, at_child.x, at_child.y,
                at_child.z);
    // The spot is about 7.1 from either child along the ground, so ending within 1.3 shows that
    // the physics carried the ball most of the way.
    EXPECT_LT(Pitch::flat(at_child, c.receiver), 1.3f) << "the ball rolls to the child's feet";
    EXPECT_EQ(p.ball().count, before);
    p.w.run_for(0.1);
    EXPECT_EQ(p.ball().count, before + 1);
    EXPECT_TRUE(p.on("controls") == false);
    // Subtracting the 0.1 already run lands exactly on c.back, 5.9 s from here.
    p.w.run_for(c.back - c.reached - 0.1);
    const glm::vec3 at_father = p.ball_at();
    std::printf("%s: back at (%.2f, %.2f, %.2f)\n", c.button, at_father.x, at_father.y,
                at_father.z);
    EXPECT_LT(Pitch::flat(at_father, kSpot), 1.5f) << "the return comes back to the father";
    EXPECT_FALSE(p.on("failText"));
    // The rolled return is only roughly accurate, hence the 1.5 above. The reset that follows
    // places the ball exactly, hence 0.01.
    p.w.run_for(0.4);
    EXPECT_LT(Pitch::flat(p.ball_at(), kSpot), 0.01f) << "put back on its spot";
  }
}

TEST(FootBall, TheRightOrderWinsAtTheSixthPress) {
  Pitch p;
  p.walk_in();
  // The right buttons for counts 0 to 4. The sixth, at count 5, is pressed separately because it
  // wins.
  const char* order[] = {"toDaughter", "toSon", "toSon", "toDaughter", "toSon"};
  for (const char* b : order) {
    ASSERT_TRUE(p.click(b)) << b;
    // Longer than the slower pass with its reset, so the buttons can be pressed again in the next
    // round.
    p.w.run_for(13.0);
  }
  EXPECT_EQ(p.ball().count, 5);
  EXPECT_FALSE(p.won());
  EXPECT_EQ(p.ins(), "Pass the Ball to Your Daughter");
  ASSERT_TRUE(p.click("toDaughter"));
  // No frame has run since the click, so the win does not wait for the ball to reach the daughter.
  EXPECT_TRUE(p.won()) << "won at the press";
  p.w.step();
  EXPECT_FALSE(p.on("controls")) << "the game is over";
  // Past the 6.45 s the ball needs to reach the daughter, so the count has gone from 5 to 6.
  p.w.run_for(6.7);
  EXPECT_TRUE(p.on("win"));
  EXPECT_EQ(p.ball().count, 6) << "the last pass is still played";
  EXPECT_FALSE(p.failure_panel());
}

// The two wrong buttons are not treated alike: this one plays and counts as a normal pass, while
// the son's button on a daughter's turn loses the level.
TEST(FootBall, TheDaughtersButtonOnASonsTurnIsTakenAndCounted) {
  Pitch p;
  p.walk_in();
  p.ball().count = 1;
  ASSERT_TRUE(p.click("toDaughter"));
  p.w.run_for(6.6);
  EXPECT_EQ(p.ball().count, 2);
  EXPECT_FALSE(p.won());
  // By now 9.6 s have passed since the press. The losing case below shows its panel within 2.1 s,
  // so a late failure would be visible.
  p.w.run_for(3.0);
  EXPECT_FALSE(p.failure_panel());
}

TEST(FootBall, TheSonsButtonOnADaughtersTurnLosesTheLevelButThePassIsPlayed) {
  Pitch p;
  p.walk_in();
  ASSERT_TRUE(p.click("toSon"));
  p.w.run_for(0.6);
  EXPECT_EQ(p.state("father"), "Kick") << "still animated";
  EXPECT_FALSE(p.on("controls"));
  p.w.run_for(1.5);
  EXPECT_TRUE(p.failure_panel());
  EXPECT_FALSE(p.on("win"));
  // Brings the total to 5.6 s, just past the son's stop at about 5.5 s, so the count goes up
  // although the level was lost at the press.
  p.w.run_for(3.5);
  EXPECT_EQ(p.ball().count, 1) << "the pass ran to its end";
  EXPECT_FALSE(p.on("controls")) << "no more passes after the loss";
  EXPECT_FALSE(p.click("toDaughter"));
}

TEST(FailFootball, ABallRollingOffShowsTheMessageAndLosesFourSecondsLater) {
  Pitch p;
  p.walk_in();
  ASSERT_TRUE(p.click("toDaughter"));  // a pass under way
  p.w.run_for(3.0);
  // A wild kick: far past the daughter into the fail zone.
  p.w.component<RigidBody>("ball")->set_velocity({0.0f, 0.0f, 25.0f});
  // Stops at the first frame that shows the message, so the times below count from there and not
  // from the kick. The limit of 90 frames keeps a missed zone from looping forever.
  for (int frame = 0; frame < 90 && !p.on("failText"); ++frame) p.w.step();
  ASSERT_TRUE(p.on("failText"));
  // From the message on: still shown at 3.9 s, gone at 4.1 s, and the failure panel is up at 6.2
  // s, which is 4 s plus 2 s.
  p.w.run_for(3.9);
  EXPECT_TRUE(p.on("failText"));
  p.w.run_for(0.2);
  EXPECT_FALSE(p.on("failText"));
  EXPECT_FALSE(p.failure_panel()) << "the failure panel follows 2 s after";
  p.w.run_for(2.1);
  EXPECT_TRUE(p.failure_panel());
  EXPECT_FALSE(p.won());
}

TEST(FailFootball, ABallRollingOffAfterTheWinChangesNothing) {
  Pitch p;
  p.walk_in();
  // Count 5 with the daughter's button is the winning press, reached without playing the first
  // five passes.
  p.ball().count = 5;
  ASSERT_TRUE(p.click("toDaughter"));
  ASSERT_TRUE(p.won());
  p.w.run_for(1.0);
  p.w.component<RigidBody>("ball")->set_velocity({0.0f, 0.0f, 20.0f});
  p.w.run_for(1.0);
  EXPECT_FALSE(p.on("failText"));
  // Long enough for a message of 4 s and the panel 2 s after it, had the zone started them.
  p.w.run_for(6.0);
  EXPECT_FALSE(p.failure_panel());
}

TEST(FailFootball, OnlyTheBallCounts) {
  Pitch p;
  // The middle of the fail zone. The mother is a character but not the ball, so her entry must be
  // ignored.
  p.w.by_id("mother")->transform().set_position({0.0f, 0.0f, 14.0f});
  p.w.run_for(0.5);
  EXPECT_FALSE(p.on("failText"));
}

}  // namespace
}  // namespace hollyfen
