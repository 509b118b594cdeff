/*
 * Checks how MusicControl sets the stored music volume to 0 for a given time and puts the old
 * value back, either when the time is up or when its scene is left early. The preferences act as
 * the volume bar: tests write to them as the player would and read them to see the outcome.
 */
#include "game/frontend/music_control.h"

#include <gtest/gtest.h>

#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

constexpr const char* kSilence = R"({ "objects": [
  { "id": "quiet", "name": "Quiet", "components": [ { "type": "MusicControl", "giventime": 2 } ] } ] })";

TEST(MusicControl, SilencesTheMusicForItsTimeThenRestoresTheSavedVolume) {
  World w;
  w.prefs().set_float("MusicOnPref", 0.6f);
  ASSERT_TRUE(w.load(kSilence));
  w.step();
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f);
  w.prefs().set_float("MusicOnPref", 0.9f);  // the player moves the bar meanwhile
  // The 0.9 survives until just before the 2 s are up, so the silence is written once and not
  // again in each frame.
  w.run_for(1.9);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.9f);
  w.run_for(0.2);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.6f) << "the saved value wins";
}

TEST(MusicControl, AFrozenGameClockHoldsTheSilence) {
  World w;
  w.prefs().set_float("MusicOnPref", 0.6f);
  ASSERT_TRUE(w.load(kSilence));
  w.step();
  w.time().set_scale(0.0f);
  // Far longer than the 2 s wait, but with the scale at 0 none of it counts towards the wait.
  w.run_for(5.0);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f);
  w.time().set_scale(1.0f);
  w.run_for(2.1);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.6f);
}

TEST(MusicControl, LeavingBeforeTheWaitEndsPutsTheSavedVolumeBack) {
  struct Case {
    const char* name;
    float moved_to;  // < 0: the player leaves the bar alone during the silence
    float expected;
  };
  // Leaving early restores 0.6 only while the store still holds the 0 of the silence. A 0.3 set
  // meanwhile is kept, unlike at the regular end, where the saved value wins.
  for (const Case& c :
       {Case{"bar untouched", -1.0f, 0.6f}, Case{"bar moved meanwhile", 0.3f, 0.3f}}) {
    SCOPED_TRACE(c.name);
    World w;
    w.prefs().set_float("MusicOnPref", 0.6f);
    ASSERT_TRUE(w.load(kSilence));
    w.step();
    ASSERT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f);
    if (c.moved_to >= 0.0f) w.prefs().set_float("MusicOnPref", c.moved_to);
    ASSERT_TRUE(w.load(R"({ "objects": [] })"));
    w.run_for(3.0);
    EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), c.expected);
  }
}

TEST(MusicControl, TheSceneLeftAfterTheSilenceChangesNothing) {
  World w;
  w.prefs().set_float("MusicOnPref", 0.6f);
  ASSERT_TRUE(w.load(kSilence));
  // After 2.5 s the volume has been restored, so the later 0 is the player's own and must not be
  // taken for an unfinished silence.
  w.run_for(2.5);
  w.prefs().set_float("MusicOnPref", 0.0f);  // the player turns the music off afterwards
  ASSERT_TRUE(w.load(R"({ "objects": [] })"));
  w.step();
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f);
}

}  // namespace
}  // namespace hollyfen
