/*
 * Runs RandomAnims in a stage with six named clips and a cover image, and follows the current
 * clip, the cover's opacity and the times of the changes. RandomAnims draws its first clip from a
 * random source that belongs to the runtime, then goes through the list in order. It plays a clip,
 * fades the cover in, changes the clip behind it and fades the cover out again. Stage seeds the
 * source before it loads the scene, which makes a start repeatable; a test that needs a certain
 * first clip searches for a seed that gives it.
 */
#include "game/characters/random_anims.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::World;

json actor_assets() {
  json states = json::object();
  json clips = json::object();
  for (int i = 0; i < 6; ++i) {
    states["A" + std::to_string(i)] = json::object();
    clips["A" + std::to_string(i)] = json::object();
  }
  return {{"controllers", {{"actor", {{"default", "A0"}, {"states", states}}}}}, {"clips", clips}};
}

constexpr const char* kStage = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ] },
  { "id": "cover", "name": "Cover", "parent": "@canvas", "active": false,
    "components": [ { "type": "Image" }, { "type": "CanvasGroup" } ] },
  { "id": "actor", "name": "Actor",
    "components": [ { "type": "AnimationController", "controller": "actor" },
                    { "type": "RandomAnims", "f_Image": "@cover",
                      "anims": ["A0", "A1", "A2", "A3", "A4", "A5"] } ] } ] })";

struct Stage {
  World w;
  explicit Stage(unsigned seed) {
    RandomAnims::random_source(w.runtime()).seed(seed);
    w.set_assets(actor_assets());
    EXPECT_TRUE(w.load(kStage)) << w.error_text();
    w.step();
  }
  int val() { return w.component<RandomAnims>("actor")->val; }
  const std::string& state() { return w.component<AnimationController>("actor")->current_state(); }
  bool covered() { return w.by_id("cover")->active_self(); }
  float cover_alpha() { return w.component<CanvasGroup>("cover")->alpha; }
};

// The first seed, from 0 up, whose stage starts on clip `first`.
unsigned seed_starting_on(int first) {
  // Searching spares the tests a fixed seed, which would depend on how the draw is made. Each try
  // builds a whole World and runs its first frame.
  for (unsigned seed = 0; seed < 200; ++seed) {
    if (Stage(seed).val() == first) return seed;
  }
  ADD_FAILURE() << "no seed starts on clip " << first;
  return 0;
}

TEST(RandomAnims, StartsOnOneOfTheFirstThreeClipsOnly) {
  std::set<int> firsts;
  // If the three clips were equally likely, 40 independent draws would miss one of them less than
  // once in a million.
  for (unsigned seed = 0; seed < 40; ++seed) {
    Stage s(seed);
    ASSERT_GE(s.val(), 0);
    ASSERT_LE(s.val(), 2);
    EXPECT_EQ(s.state(), "A" + std::to_string(s.val()));
    firsts.insert(s.val());
  }
  EXPECT_EQ(firsts, (std::set<int>{0, 1, 2})) << "each of the three comes up";
}

// From clip 2 the clips follow 3, 4, 5, 0, 1; each change happens behind the opaque cover,
// 4 s of a clip, 41 frames of fade-in, the change, 41 frames of fade-out.
TEST(RandomAnims, FromClipTwoTheCycleGoesOnInListOrderBehindTheOpaqueCover) {
  Stage s(seed_starting_on(2));
  ASSERT_EQ(s.state(), "A2");
  s.w.run_for(3.95);
  EXPECT_EQ(s.state(), "A2");
  EXPECT_FALSE(s.covered());

  std::vector<std::string> order{s.state()};
  std::vector<double> changed_at;
  bool change_hidden = true;
  const double start = s.w.time().time();
  // The changes come at about 4.7, 10.1, 15.4, 20.8 and 26.2 s. The loop ends near 29 s, before a
  // sixth at 31.5 s, so the list ends up with six names.
  while (s.w.time().time() - start < 25.0) {
    s.w.step();
    // Comparing with the last name records a change once, in the first frame that shows it.
    if (s.state() != order.back()) {
      order.push_back(s.state());
      changed_at.push_back(s.w.time().time());
      // The fade-out begins in the frame of the change, one step below opaque.
      change_hidden = change_hidden && s.covered() && s.cover_alpha() > 0.95f;
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"A2", "A3", "A4", "A5", "A0", "A1"}));
  EXPECT_TRUE(change_hidden) << "every change happens while the cover is opaque";
  // The indexes below need two entries, so a shorter list ends the test here.
  ASSERT_GE(changed_at.size(), 2u);
  EXPECT_NEAR(changed_at[0], 4.0 + 41.0 / 60.0 + 1.0 / 60.0, 2.0 / 60.0);
  // From one change to the next is a fade-out, 4 s of the clip and a fade-in, about 5.37 s.
  EXPECT_NEAR(changed_at[1] - changed_at[0], 4.0 + 82.0 / 60.0, 2.0 / 60.0);
}

TEST(RandomAnims, TheCoverFadesInThenOutAndIsPutAway) {
  Stage s(0);
  // With the first frame of Stage this is about 4.07 s, a few frames into the fade-in.
  s.w.run_for(4.05);
  ASSERT_TRUE(s.covered());
  const float rising = s.cover_alpha();
  EXPECT_GT(rising, 0.0f);
  EXPECT_LT(rising, 0.5f);
  s.w.run_for(0.75);  // past the change: fading out
  EXPECT_TRUE(s.covered());
  EXPECT_LT(s.cover_alpha(), 1.0f);
  // This reaches about 5.52 s, past the end of the fade-out near 4.70 + 41 / 60 = 5.38 s.
  s.w.run_for(0.7);
  EXPECT_FALSE(s.covered());
}

TEST(RandomAnims, LintWantsSixClipsAnAnimatorAndACoverWithOpacity) {
  World w;
  w.set_assets(actor_assets());
  // One scene carries three mistakes, five clips, no AnimationController and a cover without a
  // CanvasGroup, to show that lint reports them together rather than stopping at the first.
  const auto problems = w.lint(R"({ "objects": [
    { "id": "cover", "name": "Cover", "components": [ { "type": "Image" } ] },
    { "id": "actor", "name": "Actor",
      "components": [ { "type": "RandomAnims", "f_Image": "@cover",
                        "anims": ["A0", "A1", "A2", "A3", "A4"] } ] } ] })");
  std::string all;
  for (const auto& p : problems) all += p.str() + "\n";
  EXPECT_NE(all.find("/anims: needs at least 6 clips"), std::string::npos) << all;
  EXPECT_NE(all.find("AnimationController on the same object"), std::string::npos) << all;
  EXPECT_NE(all.find("/f_Image: the cover needs a CanvasGroup"), std::string::npos) << all;

  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "a", "name": "A",
      "components": [ { "type": "AnimationController" }, { "type": "RandomAnims" } ] } ] })"));
  EXPECT_NE(w.error_text().find("missing required reference f_Image of RandomAnims"),
            std::string::npos)
      << w.error_text();
}

}  // namespace
}  // namespace hollyfen
