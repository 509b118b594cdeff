// The dog's round of its places: the pause at each, the order, the wrap to the first.
#include "game/tasks/dog_walk.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "platform/anim/animation_controller.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Sends a dog round a list of places and checks that it pauses at each, then heads for the next
// and from the last back to the first. The fixture makes each place a volume tagged DogWalk and
// gives the dog its own mover, with agent and navigation disabled, so it moves only when a test
// puts it somewhere. Tests then read the walk bool, the index and the destination.
struct DogRound : TaskScene {
  explicit DogRound(int places) {
    json refs = json::array();
    for (int p = 0; p < places; ++p) {
      // The places lie 8 apart, at x -12, -4 and 4 for a round of three, all at z 15 and so away
      // from the origin, where the dog starts.
      json place =
          volume("place" + std::to_string(p), {-12.0f + 8.0f * p, 0.0f, 15.0f}, json::array());
      place["tag"] = "DogWalk";
      add(place);
      refs.push_back("@place" + std::to_string(p));
    }
    // The dog walks by its own mover and agent; it starts out for the first place.
    add({{"id", "dog"},
         {"name", "Dog"},
         {"transform", {{"position", {0, 0, 0}}}},
         {"components",
          json::array({{{"type", "CharacterMover"},
                        {"radius", 0.3},
                        {"height", 0.6},
                        {"center", {0, 0.3, 0}}},
                       {{"type", "AnimationController"}, {"controller", "family"}},
                       {{"type", "NavAgent"}, {"enabled", false}},
                       {{"type", "NavMeshTest"},
                        {"enabled", false},
                        {"Destination", refs.empty() ? json(nullptr) : refs[0]}},
                       {{"type", "DogWalk"}, {"Dog", "@dog"}, {"WalkPlaces", refs}}})}});
    EXPECT_TRUE(load()) << w.error_text();
  }
  AnimationController& anim() { return get<AnimationController>("dog"); }
  const Transform* heading() { return get<NavMeshTest>("dog").Destination.try_get(); }
  const Transform* place(int p) { return &obj("place" + std::to_string(p)).transform(); }
  void reach(int p) { put("dog", obj("place" + std::to_string(p)).transform().position()); }
};

TEST(DogWalk, WalksAtOneAndAHalfFromTheStart) {
  DogRound t(3);
  EXPECT_TRUE(t.anim().get_bool("walk"));
  EXPECT_FLOAT_EQ(t.anim().speed, 1.5f);
}

TEST(DogWalk, PausesFourSecondsAtEachPlaceThenGoesToTheNextAndRoundAgain) {
  DogRound t(3);
  for (int next : {1, 2, 0, 1}) {
    // Gives the place before next, wrapping at the start: the list 1, 2, 0, 1 reaches places 0, 1,
    // 2 and 0 again.
    t.reach(next == 0 ? 2 : next - 1);
    EXPECT_FALSE(t.anim().get_bool("walk"));
    t.w.run_for(3.9);
    EXPECT_FALSE(t.anim().get_bool("walk"));
    // Carries the pause from 3.9 s to 4.1 s, past its end at 4 s.
    t.w.run_for(0.2);
    EXPECT_TRUE(t.anim().get_bool("walk"));
    EXPECT_EQ(t.heading(), t.place(next)) << "after reaching " << (next + 2) % 3;
    EXPECT_EQ(t.get<DogWalk>("dog").i, next);
    // Takes the dog out of the volume, so that the next reach is a new entry.
    t.put("dog", {0, 0, 0});
  }
}

TEST(DogWalk, WithOnePlaceItAlwaysReturnsThere) {
  DogRound t(1);
  for (int round = 0; round < 2; ++round) {
    t.reach(0);
    t.w.run_for(4.1);
    EXPECT_EQ(t.heading(), t.place(0));
    EXPECT_EQ(t.get<DogWalk>("dog").i, 0);
    t.put("dog", {0, 0, 0});
  }
}

TEST(DogWalk, IgnoresEverythingNotTaggedDogWalkIncludingThePlayer) {
  DogRound t(3);
  t.put("mother", {0, 0, 0});
  // Longer than the 4 s pause, so a pause wrongly begun by the player would also have moved the
  // index on.
  t.w.run_for(4.5);
  EXPECT_TRUE(t.anim().get_bool("walk"));
  EXPECT_EQ(t.get<DogWalk>("dog").i, 0);
  EXPECT_EQ(t.heading(), t.place(0));
}

}  // namespace
}  // namespace hollyfen
