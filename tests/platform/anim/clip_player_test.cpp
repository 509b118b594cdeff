/*
 * Runs a ClipPlayer inside a simulated world and checks which clips count as playing, how far each
 * has advanced and how much weight each carries. A fresh ClipFixture loads one object whose clip
 * has already begun when the constructor returns. The tests then issue play, cross_fade or stop
 * calls and let time pass with run_for or step. Those calls change the playing state at once,
 * while clip times and fade weights move as the world advances.
 */
#include "platform/anim/clip_player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// "die" has no loop key, so it is the one clip here that can run out; the tests step to either
// side of its 1.5 s.
constexpr const char* kClipAssets = R"({ "clips": {
  "idle": { "seconds": 2.0, "loop": true },
  "walk": { "seconds": 1.0, "loop": true },
  "run":  { "seconds": 0.8, "loop": true },
  "die":  { "seconds": 1.5 }
} })";

struct ClipFixture {
  World w;
  ClipPlayer* player = nullptr;

  // auto_clip is pasted into the JSON without escaping, so it must be a plain name. A failed load
  // is recorded but does not stop the constructor, which is why the first test checks player for
  // null.
  explicit ClipFixture(const char* auto_clip = "idle") {
    w.set_assets(nlohmann::json::parse(kClipAssets));
    EXPECT_TRUE(w.load(std::string(R"({ "objects": [ { "id": "kid", "name": "Kid",
        "components": [ { "type": "ClipPlayer", "clip": ")") +
                       auto_clip + R"(" } ] } ] })"))
        << w.error_text();
    player = w.component<ClipPlayer>("kid");
  }
};

TEST(ClipPlayer, PlaysItsClipAutomaticallyAndLoops) {
  ClipFixture f;
  ASSERT_NE(f.player, nullptr);
  EXPECT_EQ(f.player->current_clip(), "idle");
  f.w.run_for(5.0);
  EXPECT_TRUE(f.player->is_playing("idle"));
  // The time of a looping clip is not wrapped: after 5 s of a 2 s clip it reads 5.0, not 1.0.
  EXPECT_NEAR(f.player->clip_time(), 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(f.player->weight("idle"), 1.0f);
}

TEST(ClipPlayer, ClipWithoutLoopStopsAtItsLength) {
  ClipFixture f;
  f.player->play("die");
  EXPECT_FALSE(f.player->is_playing("idle"));
  // 1.4 s is still short of the end; 0.2 s more would make 1.6, but the time is held at 1.5 and
  // the ended clip stays the current one.
  f.w.run_for(1.4);
  EXPECT_TRUE(f.player->is_playing());
  f.w.run_for(0.2);
  EXPECT_FALSE(f.player->is_playing());
  EXPECT_EQ(f.player->current_clip(), "die");
  EXPECT_FLOAT_EQ(f.player->clip_time(), 1.5f);
  f.player->play("die");  // an ended clip plays again from its start
  EXPECT_TRUE(f.player->is_playing());
  EXPECT_EQ(f.player->clip_time(), 0.0f);
}

TEST(ClipPlayer, PlayingAClipThatIsPlayingDoesNotRewindIt) {
  ClipFixture f;
  f.w.run_for(0.5);
  f.player->play("idle");
  EXPECT_NEAR(f.player->clip_time(), 0.5f, 1e-4f);
}

TEST(ClipPlayer, CrossFadeShiftsWeightOverItsSeconds) {
  ClipFixture f;
  f.player->cross_fade("run", 0.5f);
  // Half of the fade has passed, 0.25 / 0.5, so both clips carry 0.5 and both count as playing.
  // After 0.55 s the old clip has ended. The new clip's time counts from the start of the fade,
  // not from its end.
  f.w.run_for(0.25);
  EXPECT_NEAR(f.player->weight("run"), 0.5f, 1e-3f);
  EXPECT_NEAR(f.player->weight("idle"), 0.5f, 1e-3f);
  EXPECT_TRUE(f.player->is_playing("idle"));
  f.w.run_for(0.3);
  EXPECT_FLOAT_EQ(f.player->weight("run"), 1.0f);
  EXPECT_FALSE(f.player->is_playing("idle"));
  EXPECT_EQ(f.player->current_clip(), "run");
  EXPECT_NEAR(f.player->clip_time("run"), 0.55f, 1e-3f);
}

TEST(ClipPlayer, CrossFadingEveryFrameLetsTheLastTargetWin) {
  // The walking code cross-fades to "run" and then to "walk" in every frame.
  ClipFixture f;
  // Sixty steps make one second, far longer than the 0.3 s fade. If a repeated cross_fade
  // restarted the fade or the clip, "walk" would never reach full weight or a time of 1.0.
  for (int i = 0; i < 60; ++i) {
    f.player->cross_fade("run", 0.3f);
    f.player->cross_fade("walk", 0.3f);
    f.w.step();
  }
  EXPECT_EQ(f.player->current_clip(), "walk");
  EXPECT_FLOAT_EQ(f.player->weight("walk"), 1.0f);
  EXPECT_FALSE(f.player->is_playing("run"));
  EXPECT_FALSE(f.player->is_playing("idle"));
  EXPECT_NEAR(f.player->clip_time("walk"), 1.0f, 1e-3f);  // never restarted
}

TEST(ClipPlayer, CrossFadeOfZeroSecondsIsAPlay) {
  ClipFixture f;
  // No step follows, so the switch has to be complete when the call returns.
  f.player->cross_fade("walk", 0.0f);
  EXPECT_FLOAT_EQ(f.player->weight("walk"), 1.0f);
  EXPECT_FALSE(f.player->is_playing("idle"));
}

TEST(ClipPlayer, ClipSpeedAndPlayerSpeedMultiply) {
  struct Case {
    float player_speed;
    float run_speed;
    float after_one_second;
  };
  // The clip advances at the product of both speeds: 2.0 x 1.5 gives 3.0 after one second. A
  // negative clip speed cannot take the time below zero, so the last case stays at 0.
  const Case cases[] = {{1.0f, 1.0f, 1.0f},
                        {1.0f, 1.5f, 1.5f},
                        {2.0f, 1.5f, 3.0f},
                        {0.0f, 1.5f, 0.0f},
                        {1.0f, -1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.player_speed << " x " << c.run_speed);
    ClipFixture f;
    f.player->set_clip_speed("run", c.run_speed);  // before it plays, as the walking code does
    f.player->speed = c.player_speed;
    f.player->play("run");
    f.w.run_for(1.0);
    EXPECT_NEAR(f.player->clip_time("run"), c.after_one_second, 1e-3f);
    EXPECT_FLOAT_EQ(f.player->clip_speed("run"), c.run_speed);
  }
}

TEST(ClipPlayer, DisabledOrFrozenNothingAdvances) {
  ClipFixture f;
  f.player->play("die");
  f.player->set_enabled(false);
  // Two seconds would be enough to finish "die", so a time of zero shows that a disabled player
  // does not advance at all.
  f.w.run_for(2.0);
  EXPECT_EQ(f.player->clip_time(), 0.0f);
  f.player->set_enabled(true);  // playAutomatically: the default clip again
  EXPECT_EQ(f.player->current_clip(), "idle");
  f.w.time().set_scale(0.0f);
  f.w.run_for(1.0);
  EXPECT_EQ(f.player->clip_time(), 0.0f);
}

TEST(ClipPlayer, UnknownClipLogsOnceAndChangesNothing) {
  ClipFixture f;
  f.player->play("dance");
  f.player->cross_fade("dance", 0.2f);
  EXPECT_EQ(f.player->current_clip(), "idle");
  EXPECT_TRUE(f.player->is_playing("idle"));
  // Both calls name the same missing clip and share a single log line.
  EXPECT_EQ(f.w.log().count("ClipPlayer on /Kid: no clip \"dance\""), 1u);
}

TEST(ClipPlayer, StopEndsEveryClip) {
  ClipFixture f;
  // Stopping in the middle of a fade must cancel the fade as well; the later step would otherwise
  // give "walk" its weight back.
  f.player->cross_fade("walk", 0.5f);
  f.w.step();
  f.player->stop();
  EXPECT_FALSE(f.player->is_playing());
  f.w.step();
  EXPECT_EQ(f.player->weight("walk"), 0.0f);
}

}  // namespace
}  // namespace hollyfen
