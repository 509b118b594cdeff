/*
 * Checks how an AudioSource starts, ends and measures sounds through the shared Audio service. The
 * service is read in two ways: played() keeps a record of each start with the volume of that
 * moment, while voices() shows what sounds now, with its live volume and position. The Fixture
 * loads a silent menu source and a looping music source that starts during the load. Tests that
 * count records or voices therefore allow for the music or clear its record first.
 */
#include "platform/audio/audio_source.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Without a tempo, note lengths are seconds, so "chime" lasts 0.15 + 0.3 = 0.45 s. At tempo 120 a
// beat is 0.5 s, and both music tracks hold four beats, so "music" lasts 2 s.
constexpr const char* kSounds = R"({ "sounds": {
  "click": { "wave": "square", "freq": 1200, "seconds": 0.04, "decay": 30, "volume": 0.5 },
  "chime": { "wave": "sine", "notes": [[880, 0.15], [1320, 0.3]], "decay": 4 },
  "music": { "tempo": 120, "loop": true, "tracks": [
    { "wave": "triangle", "notes": [["C5", 1], ["E5", 1], [0, 1], ["G5", 1]] },
    { "wave": "sine", "volume": 0.3, "notes": [["C3", 2], ["G2", 2]] } ] }
} })";

// The pointers refer to things that live in w and do not own them, so a test that destroys one
// must not use that pointer afterwards.
struct Fixture {
  World w;
  SceneObject* menu = nullptr;
  AudioSource* source = nullptr;
  SceneObject* music = nullptr;
  AudioSource* music_source = nullptr;

  Fixture() {
    w.set_assets(nlohmann::json::parse(kSounds));
    EXPECT_TRUE(w.load(R"({ "objects": [
      { "id": "menu", "name": "Menu", "components": [ { "type": "AudioSource" } ] },
      { "id": "music", "name": "Music", "components": [
        { "type": "AudioSource", "clip": "music", "loop": true, "volume": 0.2 } ] } ] })"))
        << w.error_text();
    menu = w.by_id("menu");
    source = w.component<AudioSource>("menu");
    music = w.by_id("music");
    music_source = w.component<AudioSource>("music");
  }
  Audio& audio() { return w.runtime().service<Audio>(); }
};

TEST(AudioSource, OneShotIsRecordedAtItsEffectiveVolume) {
  struct Case {
    const char* name;
    float source_volume;
    float scale;
    float master;
    float recorded;
  };
  // The recorded volume is the source volume, held to at most 1, times the scale, times the master
  // volume: 0.5 x 0.8 x 0.5 = 0.2. The scale may exceed 1 but counts as 0 when negative. The
  // clip's own volume of 0.5 in the manifest does not enter the record.
  const Case cases[] = {
      {"click at 0.8", 1.0f, 0.8f, 1.0f, 0.8f},
      {"quiet source", 0.5f, 0.8f, 1.0f, 0.4f},
      {"master volume", 0.5f, 0.8f, 0.5f, 0.2f},
      {"scale above 1", 0.5f, 1.5f, 1.0f, 0.75f},
      {"negative scale is silence", 1.0f, -2.0f, 1.0f, 0.0f},
      {"source volume clamped to 1", 3.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.audio().clear_played();  // the music played on awake
    f.audio().set_master_volume(c.master);
    f.source->volume = c.source_volume;
    // Moves the clock off zero, so that the time in the record is a real check.
    f.w.run_for(0.5);
    f.source->play_one_shot(AudioClip("click"), c.scale);
    ASSERT_EQ(f.audio().played().size(), 1u);
    const PlayRecord& r = f.audio().played()[0];
    EXPECT_EQ(r.clip, "click");
    EXPECT_NEAR(r.volume, c.recorded, 1e-6f);
    EXPECT_EQ(r.object, "/Menu");
    EXPECT_NEAR(r.time, 0.5, 1e-6);
    EXPECT_TRUE(r.one_shot);
    EXPECT_FALSE(r.loop);
  }
}

TEST(AudioSource, PlayOnAwakeStartsTheLoopingMusic) {
  Fixture f;
  const auto music = f.audio().played("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0].loop);
  EXPECT_NEAR(music[0].volume, 0.2f, 1e-6f);
  EXPECT_EQ(music[0].object, "/Music");
  EXPECT_TRUE(f.music_source->is_playing());
  EXPECT_FALSE(f.source->is_playing());  // no clip: playOnAwake has nothing to play
}

TEST(AudioSource, OneShotPlaysForItsLength) {
  Fixture f;
  f.source->play_one_shot(AudioClip("chime"));  // 0.45 s
  // 0.4 s lies just before the chime's end and 0.5 s just after it.
  f.w.run_for(0.4);
  EXPECT_TRUE(f.source->is_playing());
  f.w.run_for(0.1);
  EXPECT_FALSE(f.source->is_playing());
  // The music is still sounding, so the test looks for the chime by name instead of expecting no
  // voices.
  for (const VoiceInfo& v : f.audio().voices()) EXPECT_NE(v.clip, "chime");
}

TEST(AudioSource, LoopPlaysUntilStoppedAndWrapsItsPosition) {
  Fixture f;
  f.w.run_for(5.25);  // the music is 2 s long
  ASSERT_TRUE(f.music_source->is_playing());
  const auto voices = f.audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0].loop);
  EXPECT_NEAR(voices[0].length, 2.0, 1e-9);
  // Two full passes take 4 s, which leaves 5.25 - 4 = 1.25 s into the third. Unlike a ClipPlayer's
  // time, a voice's position is wrapped.
  EXPECT_NEAR(voices[0].position, 1.25, 1e-6);
  f.music_source->stop();
  EXPECT_FALSE(f.music_source->is_playing());
  EXPECT_TRUE(f.audio().voices().empty());
}

TEST(AudioSource, LoopFlagClearedLetsTheClipRunOut) {
  Fixture f;
  f.w.run_for(1.0);
  // The flag is read while the voice plays, not just when it starts. At 1.9 s the first pass is
  // still running; at 2.1 s it has ended and does not begin again.
  f.music_source->loop = false;
  f.w.run_for(0.9);
  EXPECT_TRUE(f.music_source->is_playing());
  f.w.run_for(0.2);
  EXPECT_FALSE(f.music_source->is_playing());
}

TEST(AudioSource, PlayRestartsTheClipButOneShotsAddUp) {
  Fixture f;
  f.w.run_for(0.5);
  // play() replaces the source's running music voice, while each one-shot adds a voice of its own:
  // one music and two clicks make three. The log of starts still grows, with one music record from
  // the load and one from this call.
  f.music_source->play();
  f.music_source->play_one_shot(AudioClip("click"));
  f.music_source->play_one_shot(AudioClip("click"));
  const auto voices = f.audio().voices();
  ASSERT_EQ(voices.size(), 3u);
  int music = 0;
  for (const VoiceInfo& v : voices) {
    if (v.clip == "music") {
      ++music;
      EXPECT_EQ(v.position, 0.0);
    }
  }
  EXPECT_EQ(music, 1);
  EXPECT_EQ(f.audio().played("music").size(), 2u);
}

TEST(AudioSource, StopEndsOneShotsToo) {
  Fixture f;
  f.source->play_one_shot(AudioClip("chime"));
  f.source->stop();
  EXPECT_FALSE(f.source->is_playing());
  EXPECT_TRUE(f.music_source->is_playing());  // other sources are left alone
}

TEST(AudioSource, SourceThatGoesAwayEndsItsVoices) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> away;
  };
  const Case cases[] = {
      {"destroyed", [](Fixture& f) { f.w.scene().destroy(*f.music); }},
      {"component destroyed", [](Fixture& f) { f.w.scene().destroy(*f.music_source); }},
      {"deactivated", [](Fixture& f) { f.music->set_active(false); }},
      {"disabled", [](Fixture& f) { f.music_source->set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Gives the source a looping clip and a one-shot, so each case has to end both kinds of voice.
    f.music_source->play_one_shot(AudioClip("chime"));
    ASSERT_EQ(f.audio().voices().size(), 2u);
    c.away(f);
    // The voices are checked after a step, so the test does not demand that they vanish within the
    // call itself.
    f.w.step();
    EXPECT_TRUE(f.audio().voices().empty());
    EXPECT_TRUE(f.audio().snapshot().empty());
  }
}

TEST(AudioSource, ReenablingPlaysOnAwakeAgain) {
  Fixture f;
  f.music->set_active(false);
  f.music->set_active(true);
  EXPECT_TRUE(f.music_source->is_playing());
  // One record comes from the load and one from the reactivation.
  EXPECT_EQ(f.audio().played("music").size(), 2u);
}

TEST(AudioSource, DisabledSourceDoesNotPlayAndSaysSoOnce) {
  Fixture f;
  f.source->set_enabled(false);
  f.source->play_one_shot(AudioClip("click"), 0.8f);
  f.source->play_one_shot(AudioClip("click"), 0.8f);
  // A refused one-shot leaves no record, and two refusals produce one message.
  EXPECT_TRUE(f.audio().played("click").empty());
  EXPECT_EQ(f.w.log().count("AudioSource on /Menu: cannot play while disabled or inactive"), 1u);
}

TEST(AudioSource, MutedSourcePlaysInSilence) {
  Fixture f;
  f.source->mute = true;
  f.source->play_one_shot(AudioClip("click"), 0.8f);
  const auto clicks = f.audio().played("click");
  ASSERT_EQ(clicks.size(), 1u);
  // Muting does not change the recorded volume; it sets a flag beside it. The live voice has
  // volume 0 but still exists, so the source counts as playing.
  EXPECT_TRUE(clicks[0].muted);
  EXPECT_NEAR(clicks[0].volume, 0.8f, 1e-6f);
  EXPECT_TRUE(f.source->is_playing());
  for (const VoiceInfo& v : f.audio().voices()) {
    if (v.clip == "click") {
      EXPECT_EQ(v.volume, 0.0f);
    }
  }
}

TEST(AudioSource, VoiceLoudnessFollowsTheSourceVolumeLive) {
  // The settings panel's click plays on the music's source and follows the music volume.
  Fixture f;
  // The chime starts at 0.2 x 0.5 = 0.1, which its record keeps. Once the source volume is 0.8,
  // its voice reads 0.8 x 0.5 = 0.4 and the music reads 0.8. No step is needed in between.
  f.music_source->play_one_shot(AudioClip("chime"), 0.5f);
  f.music_source->volume = 0.8f;
  for (const VoiceInfo& v : f.audio().voices()) {
    EXPECT_NEAR(v.volume, v.clip == "chime" ? 0.4f : 0.8f, 1e-6f) << v.clip;
  }
  EXPECT_NEAR(f.audio().played("chime")[0].volume, 0.1f, 1e-6f);  // as it was when it started
}

TEST(AudioSource, SoundKeepsPlayingWhileTheGameIsPaused) {
  Fixture f;
  f.w.time().set_scale(0.0f);
  f.source->play_one_shot(AudioClip("chime"));
  // Voices do not follow the game's time scale: with the scale at 0, half a second still finishes
  // the 0.45 s chime.
  f.w.run_for(0.5);
  EXPECT_FALSE(f.source->is_playing());
}

TEST(AudioSource, UnknownSoundLogsAndRecordsNothing) {
  Fixture f;
  f.source->play_one_shot(AudioClip("boing"));
  f.source->clip = AudioClip("boing");
  f.source->play();
  EXPECT_TRUE(f.audio().played("boing").empty());
  // The one-shot and play() both ask for the missing sound, yet the message appears once. An empty
  // AudioClip is a separate case with its own message.
  EXPECT_EQ(f.w.log().count("no sound \"boing\" in the manifest"), 1u);
  f.source->play_one_shot(AudioClip());
  EXPECT_TRUE(f.w.log().contains("play_one_shot without a clip"));
  EXPECT_FALSE(f.source->is_playing());
}

TEST(AudioSource, MusicKeptAcrossLoadsOutlivesTheScene) {
  Fixture f;
  // Must come before the scene is replaced. The menu is not kept, so its chime ends with the old
  // scene and the music is the one voice left.
  f.w.runtime().keep_across_loads(*f.music);
  f.source->play_one_shot(AudioClip("chime"));
  f.w.runtime().set_scene(std::make_unique<Scene>(f.w.runtime(), "Next"));
  f.w.step();
  const auto voices = f.audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "music");
}

TEST(AudioSource, LoadedVolumeIsClampedToOne) {
  World w;
  w.set_assets(nlohmann::json::parse(kSounds));
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "a", "name": "A",
      "components": [ { "type": "AudioSource", "volume": 2.5 } ] } ] })"))
      << w.error_text();
  // Loading clamps the field itself, so 2.5 in the scene data reads back as 1.0.
  EXPECT_EQ(w.component<AudioSource>("a")->volume, 1.0f);
}

}  // namespace
}  // namespace hollyfen
