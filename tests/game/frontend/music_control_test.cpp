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
  w.run_for(5.0);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f);
  w.time().set_scale(1.0f);
  w.run_for(2.1);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.6f);
}

TEST(MusicControl, LeavingBeforeTheWaitEndsLeavesTheMusicSilent) {
  World w;
  w.prefs().set_float("MusicOnPref", 0.6f);
  ASSERT_TRUE(w.load(kSilence));
  w.step();
  ASSERT_TRUE(w.load(R"({ "objects": [] })"));
  w.run_for(3.0);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f);
}

}  // namespace
}  // namespace hollyfen
