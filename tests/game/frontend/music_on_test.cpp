/*
 * Loads a looping music player into a small test world and checks its volume and its survival
 * across scene loads. The volume comes from the MusicOnPref preference, which the tests change
 * between steps to see the audio source follow. A second scene with the same music object stands
 * ready, so one load is enough to bring in a duplicate. Checks on the player go through
 * MusicOn::Instance, because it outlives the scene that brought it.
 */
#include "game/frontend/music_on.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The music object as every front-end scene carries it: the player before its looping source.
constexpr const char* kMusic = R"({ "objects": [
  { "id": "music", "name": "Music", "components": [
    { "type": "MusicOn" },
    { "type": "AudioSource", "clip": "tune", "loop": true, "playOnAwake": true } ] } ] })";

struct Music {
  World w;
  Music() {
    w.set_assets(nlohmann::json::parse(R"({ "sounds": {
      "tune": { "wave": "triangle", "notes": [["C4", 0.5], ["G4", 0.5]] } } })"));
    w.runtime().content()->set_scenes({"Next"});
    // The same JSON serves as the next scene, so loading it creates a second player with the id
    // "music".
    w.write_file("scenes/Next.json", kMusic);
  }
  AudioSource& source() { return *MusicOn::Instance(w.runtime())->get_component<AudioSource>(); }
  size_t tunes_started() { return w.runtime().service<Audio>().played("tune").size(); }
};

TEST(MusicOn, FirstRunStartsTheMusicAtOneFifthAndKeepsTheScreenAwake) {
  Music m;
  ASSERT_TRUE(m.w.load(kMusic)) << m.w.error_text();
  EXPECT_FLOAT_EQ(m.w.prefs().get_float("MusicOnPref"), 0.2f);
  EXPECT_FLOAT_EQ(m.source().volume, 0.2f);
  m.w.step();
  EXPECT_FLOAT_EQ(m.source().volume, 0.2f);
  EXPECT_TRUE(m.w.runtime().device().sleep_timeout_never());
}

TEST(MusicOn, AfterTheFirstMenuVisitTheStoredVolumeIsLeftAloneAndFollowedEveryFrame) {
  Music m;
  // The flag must be set before the load: without it the first-run rule of the test above applies,
  // which gives 0.2.
  m.w.prefs().set_int("FirstAtMenu", 1);
  m.w.prefs().set_float("MusicOnPref", 0.65f);
  ASSERT_TRUE(m.w.load(kMusic));
  m.w.step();
  EXPECT_FLOAT_EQ(m.source().volume, 0.65f);
  m.w.prefs().set_float("MusicOnPref", 0.3f);
  m.w.step();
  EXPECT_FLOAT_EQ(m.source().volume, 0.3f) << "whoever writes the key changes the music";
  m.w.prefs().delete_all();
  m.w.step();
  EXPECT_FLOAT_EQ(m.source().volume, 0.0f) << "a missing key reads as silence";
}

TEST(MusicOn, ASecondPlayerArrivingWithASceneDestroysItselfAndTheMusicPlaysOn) {
  Music m;
  ASSERT_TRUE(m.w.load(kMusic));
  m.w.step();
  MusicOn* first = MusicOn::Instance(m.w.runtime());
  ASSERT_EQ(m.tunes_started(), 1u);
  m.w.runtime().scenes().load("Next");
  m.w.step(3);
  ASSERT_EQ(m.w.runtime().scenes().active_scene_name(), "Next");
  EXPECT_EQ(MusicOn::Instance(m.w.runtime()), first) << "the first player stays";
  // The lookup gives null although the surviving player had the same id, so by_id does not reach
  // objects kept across loads.
  EXPECT_EQ(m.w.by_id("music"), nullptr) << "the copy in the new scene is gone";
  EXPECT_EQ(m.tunes_started(), 1u) << "no restart and no second tune, not even for a frame";
  EXPECT_TRUE(first->get_component<AudioSource>()->is_playing());
}

}  // namespace
}  // namespace hollyfen
