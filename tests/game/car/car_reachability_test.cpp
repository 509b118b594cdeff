// The content lint's walk through a driving level: the seat by the car brings up the car-entry
// button, getting in brings up this level's next marker (and no other level's), the road stops
// hand on to their next steps, and the workshop's confirm wins.
#include <string>

#include <gtest/gtest.h>

#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

json in_zone(int level, const std::string& id, json components, bool active = false) {
  return {{"id", id},
          {"name", id},
          {"parent", "@zone" + std::to_string(level)},
          {"active", active},
          {"components", std::move(components)}};
}

json volume(json component) {
  return json::array({{{"type", "BoxCollider"}, {"isTrigger", true}}, std::move(component)});
}

// A drivable car whose entry shows `marker` in the level of `marker_field`, and the seat by it
// switched on at the start of `level`.
void drivable_car(GameplayScene& g, int level, const std::string& marker_field,
                  const std::string& marker) {
  g.add({{"id", "seat"},
         {"name", "seat"},
         {"active", false},
         {"components", volume({{"type", "SitPlayer"}})}});
  g.zone(level)["Level_Enables"] = {"@seat"};
  g.object("car")["components"].push_back(
      {{"type", "CarPlayer"}, {"SitPlayer", "@seat"}, {marker_field, "@" + marker}});
  g.component("carIn", "Button")["onClick"] = {{{"call", "@car.EnterInCar"}}};
}

void workshop(GameplayScene& g, const std::string& confirm_call) {
  g.add(in_zone(28, "workshop",
                volume({{"type", "CarDesign"},
                        {"Car", "@car"},
                        {"CarBody", "@carBody"},
                        {"CarMergedParts", "@parts"},
                        {"Tire", "@parts"},
                        {"CarDesignCanvas", "@screen"},
                        {"PartsPanel", "@partsPanel"},
                        {"PaintPanel", "@paintPanel"}})));
  g.add(in_zone(28, "parts", json::array()));
  for (const char* id : {"screen", "partsPanel", "paintPanel"}) {
    g.add({{"id", id},
           {"name", id},
           {"parent", "@hud"},
           {"active", false},
           {"components", json::array()}});
  }
  g.add({{"id", "order"},
         {"name", "order"},
         {"parent", "@partsPanel"},
         {"components", {{{"type", "Button"}, {"onClick", {{{"call", "@workshop.CarParts"}}}}}}}});
  json call = {{"call", "@workshop." + confirm_call}};
  if (confirm_call == "CarPaint") call["arg"] = 1;
  g.add({{"id", "confirm"},
         {"name", "confirm"},
         {"parent", "@paintPanel"},
         {"components", {{{"type", "Button"}, {"onClick", {call}}}}}});
}

// The lint's report about the zone of `level`, or "" when it is won.
std::string report_for(GameplayScene& g, int level) {
  World w;
  w.set_assets(GameplayScene::assets());
  std::string found;
  for (const LoadError& p : w.lint(g.data().dump())) {
    if (p.message.rfind("zone " + std::to_string(level) + ": ", 0) == 0) found += p.message;
  }
  return found;
}

TEST(CarReachability, GettingInLeadsToTheWorkshopWhoseConfirmWins) {
  GameplayScene g;
  drivable_car(g, 28, "NextParticle27", "toShop");
  g.add(in_zone(28, "toShop", volume({{"type", "Checkpoint"}, {"nextCheckpoint", "@workshop"}})));
  workshop(g, "CarPaintOk");
  EXPECT_EQ(report_for(g, 28), "");
}

TEST(CarReachability, AWorkshopWithoutItsConfirmIsNotWon) {
  GameplayScene g;
  drivable_car(g, 28, "NextParticle27", "toShop");
  g.add(in_zone(28, "toShop", volume({{"type", "Checkpoint"}, {"nextCheckpoint", "@workshop"}})));
  workshop(g, "CarPaint");
  const std::string report = report_for(g, 28);
  EXPECT_NE(report.find("no step chain ends in a win"), std::string::npos) << report;
  EXPECT_NE(report.find("workshop"), std::string::npos) << report;
}

TEST(CarReachability, PickUpAndDropOffHandOnToTheFinishLine) {
  GameplayScene g;
  drivable_car(g, 27, "NextParticle26", "pick");
  g.add(in_zone(27, "pick", volume({{"type", "PickKids"}, {"Next", "@drop"}})));
  g.add(in_zone(
      27, "drop",
      volume({{"type", "DropSchool"}, {"nextParticle", "@end"}, {"Destination", "@start27"}})));
  g.add(in_zone(27, "end", volume({{"type", "LevelFinisher"}, {"CarFinish", true}})));
  EXPECT_EQ(report_for(g, 27), "");
}

TEST(CarReachability, GettingInShowsOnlyThisLevelsMarker) {
  GameplayScene g;
  // The car's marker for level 27 is the only way to the finish, and the level is 17.
  drivable_car(g, 17, "NextParticle26", "end");
  g.add(in_zone(17, "walk", volume({{"type", "Checkpoint"}, {"nextCheckpoint", "@seat"}}), true));
  g.add(in_zone(17, "end", volume({{"type", "LevelFinisher"}, {"CarFinish", true}})));
  const std::string report = report_for(g, 17);
  EXPECT_NE(report.find("no step chain ends in a win"), std::string::npos) << report;
}

}  // namespace
}  // namespace hollyfen
