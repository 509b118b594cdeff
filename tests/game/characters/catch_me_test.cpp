/*
 * Checks the catching game: a trigger volume rides on each child, and the player entering it stops
 * that child, raises the catch count and removes the volume. catching() extends the gameplay scene
 * with the volumes, Catching loads it and sets both children running, and touch() puts somebody
 * beside a child. The tests follow the count in the game manager from the first catch to the win,
 * and check that others who touch a child change nothing.
 */
#include "game/characters/catch_me.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// The son and the daughter, well apart, run about with a catching volume each (riding on
// them); the mother is the player.
GameplayScene catching() {
  GameplayScene g;
  g.object("daughter")["transform"]["position"] = {-10, 0, -10};
  for (const char* kid : {"son", "daughter"}) {
    // Both walking components start off because their destination is only assigned after loading,
    // in the Catching constructor.
    g.object(kid)["components"].push_back({{"type", "NavAgent"}, {"enabled", false}});
    g.object(kid)["components"].push_back({{"type", "NavMeshTest"}, {"enabled", false}});
    // The position is local to the child. A box 2 m high centred 1 m up reaches from the child's
    // feet to 2 m, and 0.5 m to each side.
    g.add({{"id", std::string("catch_") + kid},
           {"name", "Catch"},
           {"parent", std::string("@") + kid},
           {"transform", {{"position", {0, 1, 0}}}},
           {"components",
            json::array({{{"type", "BoxCollider"}, {"size", {1, 2, 1}}, {"isTrigger", true}},
                         {{"type", "CatchMe"}, {"Me", std::string("@") + kid}}})}});
  }
  return g;
}

struct Catching {
  World w;
  GameManager* gm = nullptr;
  Catching() {
    GameplayScene g = catching();
    EXPECT_TRUE(g.load_into(w, 2)) << w.error_text();
    w.step();
    gm = w.component<GameManager>("gm");
    for (const char* kid : {"son", "daughter"}) {
      // The destination is set before the components are enabled, so that they have somewhere to
      // go from their first frame.
      w.component<NavMeshTest>(kid)->Destination = &w.by_id("target")->transform();
      w.component<NavAgent>(kid)->set_enabled(true);
      w.component<NavMeshTest>(kid)->set_enabled(true);
      // Set here so that finding "run" false after a catch shows that the catch cleared it.
      w.component<AnimationController>(kid)->set_bool("run", true);
    }
    w.step();
  }
  // Someone runs into a child.
  void touch(const char* who, const char* kid) {
    // The child is moving, so its position is read at the moment of the touch. An offset of 0.3 m
    // lies inside the volume's 0.5 m half-width.
    const glm::vec3 at = w.by_id(kid)->transform().position();
    w.by_id(who)->transform().set_position(at + glm::vec3(0.3f, 0, 0));
    w.step(2);
  }
  // A removed object is looked up as null, which counts as off here.
  bool on(const char* id) { return w.by_id(id) && w.by_id(id)->active_in_hierarchy(); }
};

TEST(CatchMe, ThePlayerRunningIntoAChildStopsItCountsTheCatchAndTheTriggerIsGone) {
  Catching c;
  c.touch("mother", "son");
  EXPECT_FALSE(c.w.component<NavAgent>("son")->enabled());
  EXPECT_FALSE(c.w.component<NavMeshTest>("son")->enabled());
  EXPECT_FALSE(c.w.component<AnimationController>("son")->get_bool("walk"));
  EXPECT_FALSE(c.w.component<AnimationController>("son")->get_bool("run"));
  EXPECT_EQ(c.gm->RunCount, 1);
  EXPECT_TRUE(c.on("caughtPanel"));
  EXPECT_EQ(c.w.component<Text>("caughtText")->text, "You have Caught 1 Kids out of 2");
  // The volume is gone from the world, not merely switched off, so the same child cannot be
  // counted twice.
  EXPECT_EQ(c.w.by_id("catch_son"), nullptr);
  EXPECT_TRUE(c.w.component<NavAgent>("daughter")->enabled()) << "the other child runs on";

  // The same child again: nothing left to catch.
  c.w.by_id("mother")->transform().set_position({-5, 0, -5});
  // Stepping away and back makes the next touch a new approach instead of a continued overlap.
  c.w.step(2);
  c.touch("mother", "son");
  EXPECT_EQ(c.gm->RunCount, 1);
  // The panel shows for a limited time and must be gone after 2.1 s. The coins are still 0 because
  // one catch out of two does not win.
  c.w.run_for(2.1);
  EXPECT_FALSE(c.on("caughtPanel"));
  EXPECT_EQ(c.w.prefs().get_int("TotalCoins"), 0);
}

TEST(CatchMe, OnlyThePlayerCatchesAndTheSecondChildWinsTheLevel) {
  Catching c;
  // The father enters the daughter's volume first: no count, no stop, and the volume stays for the
  // player to use later.
  c.touch("father", "daughter");
  EXPECT_EQ(c.gm->RunCount, 0);
  EXPECT_TRUE(c.w.component<NavAgent>("daughter")->enabled());
  EXPECT_TRUE(c.on("catch_daughter"));

  c.touch("mother", "son");
  c.touch("mother", "daughter");
  EXPECT_EQ(c.gm->RunCount, 2);
  EXPECT_EQ(c.w.component<Text>("caughtText")->text, "You have Caught 2 Kids out of 2");
  EXPECT_EQ(c.w.prefs().get_int("TotalCoins"), 20) << "the success routine has begun";
  EXPECT_TRUE(c.on("successCam"));
  EXPECT_FALSE(c.w.log().contains("fault in"));
}

TEST(CatchMe, TheChildIsARequiredReferenceAndMustBeAWalker) {
  World w;
  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "c", "name": "C",
      "components": [ { "type": "CatchMe" } ] } ] })"));
  EXPECT_NE(w.error_text().find("missing required reference Me of CatchMe"), std::string::npos)
      << w.error_text();
  // The child has its animation controller but neither walking component, so the reference
  // resolves and only the component check complains.
  const auto problems = w.lint(R"({ "objects": [
    { "id": "kid", "name": "Kid", "components": [ { "type": "AnimationController" } ] },
    { "id": "c", "name": "C", "components": [ { "type": "CatchMe", "Me": "@kid" } ] } ] })");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].str().find("/Me: the child needs a NavAgent, a NavMeshTest"),
            std::string::npos)
      << problems[0].str();
}

}  // namespace
}  // namespace hollyfen
