/*
 * Checks the trail of footprints that a guide lays from the player to a goal. After a short delay
 * the guide is put on the player and walks off, copies of the print template are laid under it at
 * a fixed rhythm, and the guide is removed once it is near the goal. trail_scene() adds goal,
 * guide, template and trail to the family scene, and Trail loads it. The main test watches frame
 * by frame and records when each print appears.
 */
#include "game/characters/foot_print_instan.h"

#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/nav_mesh_move.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::FamilyScene;
using testing::World;

// The mother (the game manager's Player) stands at the origin; the goal is 6 m ahead. The guide
// waits off to the side, switched off, with a print template (inactive) beside it.
std::string trail_scene(float printing_speed) {
  FamilyScene f;
  // The goal is 6 m from the player and the guide stops within 0.5 m at 3 m/s, which leaves time
  // for several prints even at the slow rhythm.
  f.extra = json::array({
      {{"id", "goal"}, {"name", "Goal"}, {"transform", {{"position", {0, 0, 6}}}}},
      {{"id", "guide"},
       {"name", "Guide"},
       {"transform", {{"position", {-10, 0, -10}}}},
       {"components",
        json::array({{{"type", "NavAgent"}, {"enabled", false}, {"speed", 3}, {"acceleration", 50}},
                     {{"type", "NavMeshMove"},
                      {"enabled", false},
                      {"Destination", "@goal"},
                      {"speed", 3},
                      {"StoppingDistance", 0.5}}})}},
      {{"id", "print"},
       {"name", "Print"},
       {"active", false},
       {"children", json::array({{{"id", "sole"}, {"name", "Sole"}}})}},
      {{"id", "trail"},
       {"name", "Trail"},
       {"components", json::array({{{"type", "FootPrint_Instan"},
                                    {"NavObj", "@guide"},
                                    {"FootPrint", "@print"},
                                    {"heightAdjustment", 0.05},
                                    {"printingSpeed", printing_speed}}})}},
  });
  return f.text();
}

struct Trail {
  World w;
  Transform* trail = nullptr;
  explicit Trail(float printing_speed) {
    // The members name a controller from this manifest, so it is supplied before the scene is
    // loaded.
    w.set_assets(testing::family_assets());
    EXPECT_TRUE(w.load(trail_scene(printing_speed))) << w.error_text();
    trail = &w.by_id("trail")->transform();
  }
  // The trail object starts without children and each print becomes one, so the child count is the
  // print count.
  int prints() { return trail->child_count(); }
};

TEST(FootPrint_Instan, TheGuideStartsFromThePlayerAndPrintsFollowItAtTheGivenRhythm) {
  struct Case {
    float printing_speed;
    double rhythm;
  };
  // Zero and negative speeds fall back to 0.5 s between prints; a positive one is used as it is.
  for (const Case c : {Case{0.0f, 0.5}, Case{-1.0f, 0.5}, Case{0.25f, 0.25}}) {
    SCOPED_TRACE(c.printing_speed);
    Trail t(c.printing_speed);
    // Half of the 0.1 s delay has passed, so the guide must still be at its waiting place.
    t.w.run_for(0.05);
    EXPECT_EQ(t.w.by_id("guide")->transform().position(), glm::vec3(-10, 0, -10));
    // Now 0.15 s in. The tolerance allows for the little way the guide may already have walked
    // since it was placed.
    t.w.run_for(0.1);
    EXPECT_NEAR(glm::distance(t.w.by_id("guide")->transform().position(), glm::vec3(0.0f)), 0.0f,
                0.1f)
        << "put on the player 0.1 s in";
    EXPECT_TRUE(t.w.component<NavAgent>("guide")->enabled());
    EXPECT_TRUE(t.w.component<NavMeshMove>("guide")->enabled());
    EXPECT_EQ(t.prints(), 0);

    std::vector<double> laid_at;
    int count = 0;
    // Ends when the guide is removed; the 10 s limit keeps a guide that never arrives from looping
    // forever.
    while (t.w.by_id("guide") && t.w.time().time() < 10.0) {
      t.w.step();
      if (t.prints() != count) {
        count = t.prints();
        laid_at.push_back(t.w.time().time());
        // The newest print: under the guide, raised, turned like it, active, a child of the trail.
        const SceneObject& newest = t.trail->child(count - 1).object();
        EXPECT_EQ(t.w.component<FootPrint_Instan>("trail")->clone, &newest);
        EXPECT_TRUE(newest.active_in_hierarchy());
        // The template has one child, "sole", so one child here shows that the copy includes what
        // hangs below the template.
        EXPECT_EQ(newest.transform().child_count(), 1) << "a copy of the whole print";
        const Transform& guide = t.w.by_id("guide")->transform();
        EXPECT_NEAR(newest.transform().position().y, guide.position().y + 0.05f, 1e-4f);
        // The print is raised by 0.05 m straight above the guide, hence the expected distance; the
        // tolerance covers movement within the frame.
        EXPECT_NEAR(glm::distance(newest.transform().position(), guide.position()), 0.05f, 0.1f);
      }
    }
    // Tells an arrival apart from running into the time limit.
    ASSERT_EQ(t.w.by_id("guide"), nullptr) << "the guide is removed once it has arrived";
    ASSERT_GE(laid_at.size(), 3u);
    // The first print comes 0.5 s after the 0.1 s delay in all three cases, even with a rhythm of
    // 0.25. The tolerance is one and a half frames.
    EXPECT_NEAR(laid_at.front(), 0.6, 1.5 / 60.0);
    for (size_t i = 1; i < laid_at.size(); ++i) {
      EXPECT_NEAR(laid_at[i] - laid_at[i - 1], c.rhythm, 1.5 / 60.0);
    }
    // Each print is laid after a check found the guide still more than 0.5 m from the goal;
    // the first check that found it within (one rhythm of walking later) ended the trail.
    const glm::vec3 last = t.trail->child(count - 1).position();
    // Measured on the ground plane, ignoring the raised height. For a rhythm of 0.5 the upper
    // bound is 0.5 + 3 * 0.5 + 0.1 = 2.1 m.
    const float left = glm::distance(glm::vec2(last.x, last.z), glm::vec2(0.0f, 6.0f));
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(left, 0.5f + 3.0f * static_cast<float>(c.rhythm) + 0.1f);
    const glm::vec3 first = t.trail->child(0).position();
    t.w.run_for(2.0);
    EXPECT_EQ(t.prints(), count) << "no prints after the guide is gone";
    EXPECT_EQ(t.trail->child(0).position(), first) << "the prints stay where they were laid";
    EXPECT_FALSE(t.w.log().contains("fault in"));
  }
}

TEST(FootPrint_Instan, TheGuideMustCarryItsAgentAndSteering) {
  World w;
  w.set_assets(testing::family_assets());
  // The guide has its agent but no NavMeshMove, so the single problem must point at NavObj.
  const auto problems = w.lint(R"({ "objects": [
    { "id": "guide", "name": "Guide", "components": [ { "type": "NavAgent" } ] },
    { "id": "print", "name": "Print" },
    { "id": "trail", "name": "Trail", "components": [
      { "type": "FootPrint_Instan", "NavObj": "@guide", "FootPrint": "@print" } ] } ] })");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].str().find("/NavObj: the guide needs a NavAgent and a NavMeshMove"),
            std::string::npos)
      << problems[0].str();
}

}  // namespace
}  // namespace hollyfen
