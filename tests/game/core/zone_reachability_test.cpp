// The lint that every level zone can be won: small zones in the gameplay fixture, each won by
// one kind of ender or stuck in one kind of dead end, and the report names the zone's file and
// pointer with the steps the walk met.
#include "game/core/zone_reachability.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/level_enbales_disables.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// Reports are picked out by this phrase as a substring. If the lint's wording changes, the stuck
// cases fail on their count, but the clean ones would still pass without testing anything.
constexpr const char* kNoWin = "no step chain ends in a win";

// An object of zone 3, off unless told.
json in_zone(const std::string& id, json components, bool active = false) {
  // The parent link makes the object one of zone 3's own steps. Cases that need it elsewhere
  // overwrite or erase "parent" on the returned JSON before adding it.
  return {{"id", id},
          {"name", id},
          {"parent", "@zone3"},
          {"active", active},
          {"components", std::move(components)}};
}

// The plainest ender. While off it wins nothing until something brings it up, so most chains here
// end in an inactive one called l3_end.
json finish_line(const std::string& id, bool active = false) {
  return in_zone(id,
                 {{{"type", "BoxCollider"}, {"isTrigger", true}},
                  {{"type", "LevelFinisher"}, {"WinDelay", 0.5}}},
                 active);
}

// Pass `next` as a bare id, since the "@" is added here. The Checkpoint must stay second in the
// list: StepShowsTheNextLineButton patches it as components[1].
json checkpoint(const std::string& id, const std::string& next, bool active = false) {
  return in_zone(id,
                 {{{"type", "BoxCollider"}, {"isTrigger", true}},
                  {{"type", "Checkpoint"}, {"nextCheckpoint", "@" + next}}},
                 active);
}

// A task step; `fields` are added to its PerformTask.
json task(const std::string& id, json fields, bool active = false) {
  // A key in `fields` replaces a default of the same name. It must be a JSON object, as update()
  // throws on other kinds; json::object() adds nothing and so gives a step that leads nowhere.
  json perform = {{"type", "PerformTask"}, {"statement", "do " + id}};
  perform.update(fields);
  return in_zone(
      id, {{{"type", "BoxCollider"}, {"isTrigger", true}}, perform, {{"type", "MinimapMarker"}}},
      active);
}

// A button on the play interface with these bound calls, switched on by nothing yet.
json button(const std::string& id, json calls) {
  // Buttons hang under the hud and not under the zone, so they do not show in the "reached" list
  // even when the walk goes through them: ButtonSwitchesTheFinishOff expects just "l3_task".
  return {{"id", id},
          {"name", id},
          {"parent", "@hud"},
          {"active", false},
          {"components", {{{"type", "Button"}, {"onClick", std::move(calls)}}}}};
}

// On from the start, so the walk meets it without another step. The `finish` flag is the sole
// difference between the winning seat and the stuck one.
json seat(const std::string& id, bool finish) {
  return in_zone(id,
                 {{{"type", "BoxCollider"}, {"isTrigger", true}},
                  {{"type", "SitHere"},
                   {"SittingPosition", "@start3"},
                   {"Player", "@mother"},
                   {"PlayerSit", true},
                   {"finish", finish},
                   {"Delay", 1}}},
                 true);
}

// Left off, so a step has to bring it up. Its references mostly point back at the machine itself,
// which spares the case a set of extra interface objects.
json cash_machine() {
  return in_zone("l3_atm", {{{"type", "ATM"},
                             {"Scanner", "@l3_atm"},
                             {"SelectType", "@l3_atm"},
                             {"EnterAmout", "@l3_atm"},
                             {"WidthdrawBtn", "@l3_atm"},
                             {"heading", "@l3_atm"},
                             {"Amount", "@levelInfo"}}});
}

// Anims and DanceButtons grow together, one entry each per figure. The cases pin the limit from
// both sides: dance(5) wins and dance(4) is reported as stuck.
json dance(int figures) {
  json anims = json::array();
  json buttons = json::array();
  for (int i = 0; i < figures; ++i) {
    anims.push_back("Wave");
    buttons.push_back("@l3_dance");
  }
  return in_zone("l3_dance", {{{"type", "DoTheDance"},
                               {"Anims", anims},
                               {"DanceButtons", buttons},
                               {"Player", "@mother"}}});
}

// The component itself is the same in both doctor cases. What decides them is the calls bound to
// l3_leave, the button named by sceneBtn, so the caller has to add that button.
json doctor() {
  return in_zone("l3_doctor",
                 {{{"type", "DoctorCheckUp"},
                   {"btn", "@l3_open"},
                   {"panel", "@l3_open"},
                   {"sceneBtn", "@l3_leave"}}},
                 true);
}

// The pitch with its ball, a fail zone, and one pass button calling `pass`.
void football(GameplayScene& g, const std::string& pass) {
  // Pitch, ball and edge are on at once, with no step between them. The case with the son's pass
  // expects them listed in this same order: "l3_pitch, l3_ball, l3_edge".
  g.add(in_zone("l3_pitch",
                {{{"type", "BoxCollider"}, {"isTrigger", true}},
                 {{"type", "PlayGame"},
                  {"Controls", "@l3_controls"},
                  {"ft", "@l3_ball"},
                  {"SceneCam", "@l3_pitch"}}},
                true));
  // Both entries of myButtons name the one pass button, so the method given in `pass` is the
  // single pass the ball can receive.
  g.add(in_zone("l3_ball",
                {{{"type", "SphereCollider"}},
                 {{"type", "RigidBody"}},
                 {{"type", "FootBall"},
                  {"Daughter", "@daughter"},
                  {"Son", "@son"},
                  {"Player", "@father"},
                  {"Ins", "@levelInfo"},
                  {"myButtons", {"@l3_pass", "@l3_pass"}},
                  {"Myparticle", "@l3_ball"},
                  {"Left", "@l3_ball"},
                  {"Right", "@l3_ball"},
                  {"PlayerPosition", "@l3_ball"}}},
                true));
  // Losing does not count as an ending for the lint: with this fail zone present and only the
  // son's pass, the zone is still reported. The last test expects `loses` with either pass.
  g.add(in_zone("l3_edge",
                {{{"type", "BoxCollider"}, {"isTrigger", true}},
                 {{"type", "FailFootball"}, {"failText", "@l3_edge"}}},
                true));
  // The controls start off and have no calls of their own. PlayGame names them, and they carry the
  // pass button as a child.
  g.add(button("l3_controls", json::array()));
  // The call is spelled object, component, method: "FatherToSon" becomes
  // "@l3_ball.FootBall.FatherToSon".
  json pass_button = button("l3_pass", {{{"call", "@l3_ball.FootBall." + pass}}});
  // Moved from the hud to the controls and switched on itself, the button is still hidden while
  // its parent is off and appears together with it.
  pass_button["parent"] = "@l3_controls";
  pass_button["active"] = true;
  g.add(pass_button);
}

// `build` is a plain function pointer, so the lambdas in the table cannot capture anything.
// `reached` is compared just for cases that are not clean.
struct ReachCase {
  const char* name;
  void (*build)(GameplayScene&);
  bool clean;           // nothing is reported about zone 3 (won, or not checked)
  const char* reached;  // for a zone that cannot be won: what the report lists as reached
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ZoneReachability : public ::testing::TestWithParam<ReachCase> {};

// Builds the case's scene, lints it as text and keeps the reports that contain kNoWin. Other lint
// problems do not fail the case; they are gathered in `all` and shown if an expectation breaks.
TEST_P(ZoneReachability, ReportsExactlyTheZonesThatCannotBeWon) {
  const ReachCase& c = GetParam();
  World w;
  w.set_assets(GameplayScene::assets());
  GameplayScene g;
  c.build(g);
  // Taken after build() has run, so the index worked out below belongs to the same data that is
  // linted.
  const json& objects = g.data()["objects"];
  // The scene must hold an object with the id zone3, as the loop has no other end. With zone3 at
  // index 7 the expected pointer is "/objects/7/components/0", the zone's first component.
  size_t zone_index = 0;
  while (objects[zone_index].value("id", "") != "zone3") ++zone_index;
  const std::string zone_pointer = "/objects/" + std::to_string(zone_index) + "/components/0";

  const std::vector<LoadError> problems = w.lint(g.data().dump());
  std::string all;
  // These point into `problems`, which is const and lives to the end of the test, so they stay
  // valid.
  std::vector<const LoadError*> reports;
  for (const LoadError& p : problems) {
    all += p.str() + "\n";
    if (p.message.find(kNoWin) != std::string::npos) reports.push_back(&p);
  }
  // A clean case ends here, since there is no report whose file, pointer or text could be checked.
  if (c.clean) {
    EXPECT_TRUE(reports.empty()) << all;
    return;
  }
  // This has to be an ASSERT, because reports[0] is read next. It also catches a second zone of
  // the fixture being reported.
  ASSERT_EQ(reports.size(), 1u) << all;
  const LoadError& report = *reports[0];
  EXPECT_TRUE(report.file.ends_with("scenes/lint.json")) << report.file;
  EXPECT_EQ(report.pointer, zone_pointer);
  // rfind with position 0 can match at the start alone, so this is a "starts with" test.
  EXPECT_EQ(report.message.rfind("zone 3: ", 0), 0u) << report.message;
  // The brackets make the list exact. If the walk also met l3_end, "l3_a, l3_b, l3_end)" would not
  // match the expected "l3_a, l3_b)".
  EXPECT_NE(report.message.find(std::string("(reached: ") + c.reached + ")"), std::string::npos)
      << report.message;
}

// The lambda at the end turns each case's name into the test's suffix, so names must be unique and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ZoneReach, ZoneReachability,
    ::testing::Values(
        // Won by each kind of ender.
        ReachCase{"FinishLineOnAtStart",
                  [](GameplayScene& g) { g.add(finish_line("l3_end", true)); }, true, ""},
        ReachCase{"SeatThatFinishes", [](GameplayScene& g) { g.add(seat("l3_seat", true)); }, true,
                  ""},
        ReachCase{"TalkThatAllowsTheWin",
                  [](GameplayScene& g) {
                    // The third argument is what allows the win: LastTalkDoesNotAllowTheWin leaves
                    // it out and is stuck. The talk still needs an opener, here the task with
                    // Dialogue set.
                    g.zone(3)["talk"] =
                        nlohmann::json::array({testing::make_talk(2, "line", true)});
                    g.add(task("l3_chat", {{"Dialogue", true}}, true));
                  },
                  true, ""},
        ReachCase{"KitchenTaskOpensTheWinningTalk",
                  [](GameplayScene& g) {
                    // The same kind of winning talk, but with Dialogue set on a KitchenTask, so
                    // the walk may not look for talk openers on PerformTask alone.
                    g.zone(3)["talk"] =
                        nlohmann::json::array({testing::make_talk(1, "line", true)});
                    g.add(in_zone("l3_cook",
                                  {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                   {{"type", "KitchenTask"}, {"Dialogue", true}},
                                   {{"type", "MinimapMarker"}}},
                                  true));
                  },
                  true, ""},
        ReachCase{"SecondTalkWinsAfterTheFirstBringsItsOpenerUp",
                  [](GameplayScene& g) {
                    // Talks are used up in order. l3_chat1 opens the first, whose ChatEndEnable
                    // brings up l3_chat2, and that opens the second, which allows the win. A walk
                    // that stopped after one talk would report this zone.
                    json first = testing::make_talk(1);
                    first["ChatEndEnable"] = {"@l3_chat2"};
                    g.zone(3)["talk"] = {first, testing::make_talk(1, "line", true)};
                    g.add(task("l3_chat1", {{"Dialogue", true}}, true));
                    g.add(task("l3_chat2", {{"Dialogue", true}}));
                  },
                  true, ""},
        ReachCase{"ButtonCallsLevelComplete",
                  [](GameplayScene& g) {
                    // The path leaves the zone: the task's list shows a hud button, and the
                    // button's bound call completes the level.
                    g.add(task("l3_task", {{"EnableObjects", {"@l3_btn"}}}, true));
                    g.add(button("l3_btn", {{{"call", "@gm.LevelComplete"}}}));
                  },
                  true, ""},
        ReachCase{"CashMachineBroughtUpByAStep",
                  [](GameplayScene& g) {
                    // The machine is itself the ender, so nothing has to follow it once the task's
                    // list has brought it up.
                    g.add(task("l3_task", {{"EnableObjects", {"@l3_atm"}}}, true));
                    g.add(cash_machine());
                  },
                  true, ""},
        ReachCase{"QuizUpAtTheStart",
                  [](GameplayScene& g) {
                    g.add(in_zone("l3_quiz",
                                  {{{"type", "QuizPanel"},
                                    {"MainPanel", "@l3_quiz"},
                                    {"questions", {"@l3_quiz"}},
                                    {"tick", "@l3_quiz"},
                                    {"cross", "@l3_quiz"},
                                    {"headingText", "@levelInfo"}}},
                                  true));
                  },
                  true, ""},
        ReachCase{"DanceBroughtUpByAStep",
                  [](GameplayScene& g) {
                    // Five figures are enough for a win; DanceWithTooFewFigures has the same chain
                    // with four.
                    g.add(task("l3_task", {{"EnableObjects", {"@l3_dance"}}}, true));
                    g.add(dance(5));
                  },
                  true, ""},
        ReachCase{"DoctorsLastButtonWins",
                  [](GameplayScene& g) {
                    // No list brings l3_leave up. The walk gets to it through the doctor's
                    // sceneBtn and then has to look at its calls.
                    g.add(doctor());
                    g.add(button("l3_leave", {{{"call", "@gm.LevelComplete"}}}));
                  },
                  true, ""},
        ReachCase{"DaughtersPassButtonOnThePitch",
                  [](GameplayScene& g) { football(g, "FatherToDaughter"); }, true, ""},
        ReachCase{"ButtonOpensTheTalk",
                  [](GameplayScene& g) {
                    // No task opens this talk. Level_Enables puts the button up with the zone, and
                    // the button's Chatting call is the opener.
                    g.zone(3)["talk"] =
                        nlohmann::json::array({testing::make_talk(1, "line", true)});
                    g.zone(3)["Level_Enables"] = {"@l3_btn"};
                    g.add(button("l3_btn", {{{"call", "@gm.Chatting"}}}));
                  },
                  true, ""},
        ReachCase{"StepShowsTheNextLineButton",
                  [](GameplayScene& g) {
                    g.zone(3)["talk"] =
                        nlohmann::json::array({testing::make_talk(2, "line", true)});
                    // No Dialogue step here either: the checkpoint's list shows the dialog and its
                    // next button, and that has to count as a way into the talk. l3_b is an empty
                    // target for the checkpoint.
                    g.add(checkpoint("l3_a", "l3_b", true));
                    g.object("l3_a")["components"][1]["EnableObjects"] = {"@dialog", "@nextBtn"};
                    g.add(in_zone("l3_b", json::array()));
                  },
                  true, ""},
        ReachCase{"InputSceneEndBringsTheFinishUp",
                  [](GameplayScene& g) {
                    // The finish line is named just in EnableEnd, so the walk has to follow what a
                    // scene switches on when it ends.
                    g.add(in_zone("l3_view",
                                  {{{"type", "InputScene"},
                                    {"Camera", "@l3_viewEnd"},
                                    {"FinalPoint", "@l3_viewEnd"},
                                    {"EnableEnd", {"@l3_end"}}}},
                                  true));
                    g.add(in_zone("l3_viewEnd", json::array(), true));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"SkippedChainBringsUpItsLastScenesLists",
                  [](GameplayScene& g) {
                    // The opening scene has no lists of its own. The path runs from LastScene to
                    // l3_last and from its EnableEnd to l3_end.
                    g.add(in_zone("l3_open",
                                  {{{"type", "MultipleCamsScene"},
                                    {"LastScene", "@l3_last"},
                                    {"StartSceneInstruction", true},
                                    {"PersonCam", true}}},
                                  true));
                    // Only the skip leads to the last scene's lists: it is not the next scene.
                    g.add(in_zone("l3_last", {{{"type", "UpdatedCutScene"},
                                               {"Camera", "@l3_lastCam"},
                                               {"FinalPoint", "@l3_lastCam"},
                                               {"StartSceneInstruction", true},
                                               {"PersonCam", true},
                                               {"EnableEnd", {"@l3_end"}}}}));
                    g.add(in_zone("l3_lastCam", json::array()));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"RestaurantOrderOpensTheWinningTalk",
                  [](GameplayScene& g) {
                    // The order has no Dialogue field, yet it has to count as the step that opens
                    // the talk.
                    g.zone(3)["talk"] = json::array({testing::make_talk(2, "line", true)});
                    g.add(in_zone("l3_order",
                                  {{{"type", "RestaurantOrder"},
                                    {"Waiter", "@son"},
                                    {"Camera", "@l3_cam"},
                                    {"Pizza", "@l3_cam"}}},
                                  true));
                    g.add(in_zone("l3_cam", json::array()));
                  },
                  true, ""},
        ReachCase{"CleaningSpotBringsUpItsNextStep",
                  [](GameplayScene& g) {
                    // The link to the next step is the single reference NextDestination, not a
                    // list of objects.
                    g.add(in_zone("l3_spot",
                                  {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                   {{"type", "SafaiProgram"},
                                    {"Player", "@mother"},
                                    {"NextDestination", "@l3_end"}}},
                                  true));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"CutSceneThatBringsNothingUp",
                  [](GameplayScene& g) {
                    // The counterpart of the skipped chain above: without LastScene or any list
                    // the scene leads nowhere, so it is the one step reached.
                    g.add(in_zone("l3_open",
                                  {{{"type", "MultipleCamsScene"},
                                    {"StartSceneInstruction", true},
                                    {"PersonCam", true}}},
                                  true));
                  },
                  false, "l3_open"},
        // A chain of two steps, and the ways it can be joined up.
        ReachCase{"TwoCheckpointsToTheFinish",
                  [](GameplayScene& g) {
                    // The walk goes l3_a, l3_b, l3_end. The last two are off at the start and come
                    // up one after the other through nextCheckpoint.
                    g.add(checkpoint("l3_a", "l3_b", true));
                    g.add(checkpoint("l3_b", "l3_end"));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"StartListBringsTheFinishUp",
                  [](GameplayScene& g) {
                    g.zone(3)["Level_Enables"] = {"@l3_end"};
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"ButtonSwitchesTheFinishOn",
                  [](GameplayScene& g) {
                    // LateEnableObjects must be followed like EnableObjects. The button's
                    // SetActive with arg 1 then brings the finish up; with arg 0 the zone is
                    // stuck, as ButtonSwitchesTheFinishOff shows.
                    g.add(task("l3_task", {{"LateEnableObjects", {"@l3_btn"}}}, true));
                    g.add(button("l3_btn", {{{"call", "@l3_end.SetActive"}, {"arg", 1}}}));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"ButtonCallsAStepOperation",
                  [](GameplayScene& g) {
                    g.zone(3)["Level_Enables"] = {"@l3_btn"};
                    g.add(button("l3_btn", {{{"call", "@l3_task.PerformTask.Enable"}}}));
                    // Never entered while off, but the button runs its switch all the same.
                    g.add(task("l3_task", {{"EnableObjects", {"@l3_end"}}}));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"FinishInsideAStepThatComesUp",
                  [](GameplayScene& g) {
                    // The finish line's own flag is on, but its parent l3_room is off. It comes up
                    // when the checkpoint switches the room on, so the walk has to look at
                    // children too.
                    g.add(checkpoint("l3_a", "l3_room", true));
                    g.add(in_zone("l3_room", json::array()));
                    json end = finish_line("l3_end", true);
                    end["parent"] = "@l3_room";
                    g.add(end);
                  },
                  true, ""},
        ReachCase{"UnknownStepGetsTheBenefitOfTheDoubt",
                  [](GameplayScene& g) {
                    // l3_end is named just in the list of a NextDestination. The case pins down
                    // that such a step leads to no report, unlike the listless task in
                    // DeadEndStep.
                    g.add(checkpoint("l3_a", "l3_waypoint", true));
                    g.add(in_zone("l3_waypoint", {{{"type", "NextDestination"},
                                                   {"NextTarget", "@start3"},
                                                   {"EnableObjects", {"@l3_end"}}}}));
                    g.add(finish_line("l3_end"));
                  },
                  true, ""},
        ReachCase{"FinishInTheFrameCounts",
                  [](GameplayScene& g) {
                    // The task leads nowhere, but it gives the zone a step of its own, so the zone
                    // is checked and the win has to come from the frame.
                    g.add(task("l3_task", json::object(), true));
                    json frame = finish_line("frameEnd", true);
                    // Without a parent the finish line stands at the top of the scene, outside the
                    // zones, and still counts. Under zone 4 it would not, as
                    // FinishOfAnotherZoneDoesNotCount shows.
                    frame.erase("parent");
                    g.add(frame);
                  },
                  true, ""},
        // A zone that owns no step is not checked (its steps, if any, are elsewhere).
        ReachCase{"ZoneWithOnlyATalkIsLeftAlone",
                  [](GameplayScene& g) {
                    // This talk does not allow the win, so the zone passes because it is skipped
                    // and not because it is won.
                    g.zone(3)["talk"] = nlohmann::json::array({testing::make_talk(2)});
                  },
                  true, ""},
        // Zones that cannot be won.
        ReachCase{"DeadEndStep",
                  [](GameplayScene& g) {
                    // l3_b is reached and listed, but its task has no list to follow.
                    g.add(checkpoint("l3_a", "l3_b", true));
                    g.add(task("l3_b", json::object()));
                  },
                  false, "l3_a, l3_b"},
        ReachCase{"LastTalkDoesNotAllowTheWin",
                  [](GameplayScene& g) {
                    g.zone(3)["talk"] = nlohmann::json::array({testing::make_talk(3)});
                    g.add(task("l3_chat", {{"Dialogue", true}}, true));
                  },
                  false, "l3_chat"},
        ReachCase{"CycleWithoutAWin",
                  [](GameplayScene& g) {
                    // The two checkpoints name each other, so the walk has to remember the steps
                    // it has met: it must end, and list each of them once.
                    g.add(checkpoint("l3_a", "l3_b", true));
                    g.add(checkpoint("l3_b", "l3_a"));
                  },
                  false, "l3_a, l3_b"},
        ReachCase{"FinishThatNothingBringsUp",
                  [](GameplayScene& g) {
                    // A finish line inside the zone is not enough. Nothing names l3_end, so it is
                    // neither a win nor part of the reached list.
                    g.add(checkpoint("l3_a", "l3_b", true));
                    g.add(checkpoint("l3_b", "l3_a"));
                    g.add(finish_line("l3_end"));
                  },
                  false, "l3_a, l3_b"},
        ReachCase{"DanceWithTooFewFigures",
                  [](GameplayScene& g) {
                    g.add(task("l3_task", {{"EnableObjects", {"@l3_dance"}}}, true));
                    g.add(dance(4));
                  },
                  false, "l3_task, l3_dance"},
        ReachCase{"DoctorsLastButtonLeadsNowhere",
                  [](GameplayScene& g) {
                    g.add(doctor());
                    g.add(button("l3_leave", json::array()));
                  },
                  false, "l3_doctor"},
        ReachCase{"OnlyTheSonsPassOnThePitch", [](GameplayScene& g) { football(g, "FatherToSon"); },
                  false, "l3_pitch, l3_ball, l3_edge"},
        ReachCase{"SeatThatDoesNotFinish", [](GameplayScene& g) { g.add(seat("l3_seat", false)); },
                  false, "l3_seat"},
        ReachCase{"ButtonSwitchesTheFinishOff",
                  [](GameplayScene& g) {
                    // The call names the finish line but switches it off, so the walk has to read
                    // `arg` and not just the target.
                    g.add(task("l3_task", {{"EnableObjects", {"@l3_btn"}}}, true));
                    g.add(button("l3_btn", {{{"call", "@l3_end.SetActive"}, {"arg", 0}}}));
                    g.add(finish_line("l3_end"));
                  },
                  false, "l3_task"},
        ReachCase{"FinishOfAnotherZoneDoesNotCount",
                  [](GameplayScene& g) {
                    // The task makes zone 3 a checked zone. The finish line is on from the start,
                    // but it belongs to zone 4.
                    g.add(task("l3_task", json::object(), true));
                    json other = finish_line("l4_end", true);
                    other["parent"] = "@zone4";
                    g.add(other);
                  },
                  false, "l3_task"}),
    [](const auto& info) { return info.param.name; });

// Asks walk_zone directly, since the reports tested above speak of wins alone. The two answers are
// independent: the daughter's pass gives both, the son's pass a loss without a win, the finish
// line a win without a loss.
TEST(ZoneReach, TellsTheWaysALevelIsLostOnTheWayToTheWin) {
  const struct {
    const char* name;
    void (*build)(GameplayScene&);
    bool wins;
    bool loses;
  } cases[] = {
      {"pitch with the daughter's pass", [](GameplayScene& g) { football(g, "FatherToDaughter"); },
       true, true},
      {"pitch with the son's pass only", [](GameplayScene& g) { football(g, "FatherToSon"); },
       false, true},
      {"finish line", [](GameplayScene& g) { g.add(finish_line("l3_end", true)); }, true, false},
      {"button that fails",
       [](GameplayScene& g) {
         g.zone(3)["Level_Enables"] = {"@l3_btn"};
         g.add(button("l3_btn", {{{"call", "@gm.failLevel"}}}));
       },
       false, true},
  };
  for (const auto& c : cases) {
    // Names the case in any failure below. A failed ASSERT ends the whole test, so the cases after
    // it are not run.
    SCOPED_TRACE(c.name);
    World w;
    GameplayScene g;
    c.build(g);
    // No frame is stepped between loading and the walk, so the answer comes from the scene as
    // loaded and not from play.
    ASSERT_TRUE(g.load_into(w, 0)) << w.error_text();
    const auto* zone = w.component<LevelEnbalesDisables>("zone3");
    ASSERT_NE(zone, nullptr);
    const ZoneReach reach = walk_zone(*zone);
    EXPECT_EQ(reach.wins, c.wins);
    EXPECT_EQ(reach.loses, c.loses);
  }
}

}  // namespace
}  // namespace hollyfen
