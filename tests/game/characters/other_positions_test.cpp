/*
 * Checks OtherPositions, which puts family members directly onto the markers in the current
 * level's record. RecordLevel supplies records for levels 0 and 1, so level 2 exercises the
 * missing record, for OtherDestinations too. The last test moves the placer between zones and
 * counts what lint says about its records.
 */
#include "game/characters/other_positions.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/other_pos_scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::placer;
using testing::RecordLevel;
using testing::World;

using nlohmann::json;

TEST(OtherPositions, PlacesOnlyTheMembersTheLevelsRecordNamesOnceOnTheFirstFrame) {
  RecordLevel l("OtherPositions");
  l.w.step();
  EXPECT_TRUE(l.w.by_id("son")->active_self());
  EXPECT_EQ(l.pos("son"), glm::vec3(4.0f, 0.0f, 12.0f));
  // The marker is turned by 180 degrees, so the member takes over its rotation as well as its
  // position.
  EXPECT_NEAR(l.w.by_id("son")->transform().euler_angles().y, 180.0f, 1e-3f);
  EXPECT_EQ(l.pos("dad"), glm::vec3(-8.0f, 0.0f, 3.0f));
  EXPECT_EQ(l.pos("mom"), glm::vec3(0.0f, 0.0f, 0.0f));  // left alone
  // This is the daughter's own place in the family scene; a member without a marker is not moved.
  EXPECT_EQ(l.pos("girl"), glm::vec3(9.0f, 0.0f, 0.0f));
  EXPECT_TRUE(l.w.component<OtherPositions>("placer")->AssignPositions);
  // Once only: a member moved afterwards stays where it was moved.
  l.w.by_id("son")->transform().set_position({1.0f, 0.0f, 1.0f});
  // A placer that ran every frame would pull him back to the marker within these steps.
  l.w.step(3);
  EXPECT_EQ(l.pos("son"), glm::vec3(1.0f, 0.0f, 1.0f));
}

// Level 2 would need a third record and the placer has two. Ten frames with a count of one show
// that update does not fault again in each frame.
TEST(OtherPositions, ALevelWithoutARecordIsOneLoggedFaultAndNoMemberMoves) {
  for (const char* type : {"OtherPositions", "OtherDestinations"}) {
    SCOPED_TRACE(type);
    RecordLevel l(type, 2);
    l.w.step(10);
    EXPECT_EQ(l.w.log().count(std::string("fault in ") + type + ".update"), 1u);
    // The fixture hid him and the fault comes before anyone is shown, so he must still be hidden.
    EXPECT_FALSE(l.w.by_id("son")->active_self());
    EXPECT_EQ(l.pos("dad"), glm::vec3(3.0f, 0.0f, 0.0f));
  }
}

// Records are matched by level number, so two records serve levels 0 and 1. At the root all three
// levels count and one lacks a record; inside zone 1 the second record is enough; inside zone 2
// the third is missing.
TEST(OtherPositions, LintWantsARecordForEveryLevelTheComponentIsPresentIn) {
  struct Case {
    const char* name;
    const char* parent;  // "" at the scene root
    size_t problems;
  };
  // Three zones; two records.
  const Case cases[] = {
      {"at the root: every level", "", 1},
      {"inside zone 1", "@zone1", 0},
      {"inside zone 2", "@zone2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* type : {"OtherPositions", "OtherDestinations"}) {
      FamilyScene s;
      json p = placer(type);
      if (*c.parent) p["parent"] = c.parent;
      s.extra.push_back(p);
      // The placer's references point at these three ids, so the markers have to exist in the
      // scene.
      s.extra.push_back({{"id", "m0"}, {"name", "M0"}});
      s.extra.push_back({{"id", "sonMark"}, {"name", "SonMark"}});
      s.extra.push_back({{"id", "dadMark"}, {"name", "DadMark"}});
      World w;
      w.set_assets(testing::family_assets());
      size_t found = 0;
      std::string all;
      for (const auto& problem : w.lint(s.text())) {
        all += problem.str() + "\n";
        // Other lint messages may turn up too; only those about level records are counted, and the
        // full list is printed on a failure.
        if (problem.str().find("level records") != std::string::npos) ++found;
      }
      EXPECT_EQ(found, c.problems) << all;
    }
  }
}

}  // namespace
}  // namespace hollyfen
