/*
 * Opens a settings panel beside a persistent music player and checks that the volume bar, the
 * sound toggle and the player agree through stored preferences. Tests write the preferences first,
 * then call open, which loads the scene and steps once so the panel can read them. User input goes
 * through the Ui service and reaches the panel by the calls bound in the scene. Panel clicks are
 * then read from the audio service's play records.
 */
#include "game/frontend/setting_music.h"

#include <gtest/gtest.h>

#include "game/frontend/music_on.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The persistent music player and a settings panel bound to its operations; `music_field` is
// the panel's BackgroundMusic ("null": find the live player).
std::string panel(const std::string& music_field) {
  // The bar starts at 0.5 and the toggle on, unlike the stored 0.8 and 0 of the first test, so
  // matching values there prove that the panel set them. The group on "other" starts not
  // interactable so that its release can be seen.
  return R"({ "objects": [
  { "id": "music", "name": "Music", "components": [
    { "type": "MusicOn" }, { "type": "AudioSource", "clip": "tune", "loop": true } ] },
  { "id": "other", "name": "OtherMusic", "components": [
    { "type": "AudioSource" }, { "type": "CanvasGroup", "interactable": false } ] },
  { "id": "canvas", "name": "Settings", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "panel", "name": "Panel", "components": [
      { "type": "SettingMusic", "SoundCheck": "@sound", "VolumeSlider": "@volume",
        "ButonClick": "click", "BackgroundMusic": )" +
         music_field + R"( } ] },
    { "id": "volume", "name": "Volume", "components": [ { "type": "Image" },
      { "type": "ScrollBar", "value": 0.5, "onValueChanged": [ { "call": "@panel.SetMusic" } ] } ] },
    { "id": "sound", "name": "Sound", "components": [ { "type": "Image" },
      { "type": "Toggle", "isOn": true, "onValueChanged": [ { "call": "@panel.SoundEffect" } ] } ] },
    { "id": "sub", "name": "SubPanel", "active": false } ] } ] })";
}

struct Settings {
  World w;
  Settings() {
    w.set_assets(nlohmann::json::parse(R"({ "sounds": {
      "tune": { "wave": "triangle", "freq": 262, "seconds": 1 },
      "click": { "wave": "square", "freq": 1200, "seconds": 0.04 } } })"));
  }
  // Loading is kept out of the constructor so that a test can store preferences before the panel
  // and the player read them.
  Settings& open(const std::string& music_field = "null") {
    EXPECT_TRUE(w.load(panel(music_field))) << w.error_text();
    w.step();
    return *this;
  }
  SettingMusic& settings() { return *w.component<SettingMusic>("panel"); }
  // The player has moved to the objects kept across loads.
  float music_volume() {
    return MusicOn::Instance(w.runtime())->get_component<AudioSource>()->volume;
  }
  std::vector<PlayRecord> clicks() { return w.runtime().service<Audio>().played("click"); }
  Ui& ui() { return w.runtime().service<Ui>(); }
};

TEST(SettingMusic, ShowsTheStoredVolumeAndSoundSwitchWhenItOpens) {
  Settings s;
  s.w.prefs().set_int("FirstAtMenu", 1);
  s.w.prefs().set_float("MusicOnPref", 0.8f);
  s.w.prefs().set_int("SoundOnPref", 0);
  s.open();
  EXPECT_FLOAT_EQ(s.w.component<ScrollBar>("volume")->value, 0.8f);
  EXPECT_FALSE(s.w.component<Toggle>("sound")->isOn);
  EXPECT_FLOAT_EQ(s.music_volume(), 0.8f);
  EXPECT_TRUE(s.clicks().empty()) << "opening the panel makes no sound";
}

TEST(SettingMusic, MovingTheBarChangesTheMusicAtOnceAndStoresTheVolume) {
  // With "null" the panel finds the live player. With "@other" it holds a different source, so the
  // live player can learn the new volume only from the stored preference, which it reads every
  // frame.
  for (const char* field : {"null", "\"@other\""}) {
    SCOPED_TRACE(field);
    Settings s;
    s.w.prefs().set_int("FirstAtMenu", 1);
    s.w.prefs().set_float("MusicOnPref", 0.5f);
    s.open(field);
    ASSERT_TRUE(s.ui().set_slider(*s.w.by_id("volume"), 0.35f));
    EXPECT_FLOAT_EQ(s.w.prefs().get_float("MusicOnPref"), 0.35f);
    // The preference is right at once, but the player needs this frame to pick it up in the
    // "@other" case.
    s.w.step();
    EXPECT_FLOAT_EQ(s.music_volume(), 0.35f)
        << "by the next frame, also when the panel's music object is another one";
  }
}

TEST(SettingMusic, TheToggleStoresTheSoundSwitchAndClicksWhenSwitchedOn) {
  Settings s;
  s.w.prefs().set_int("SoundOnPref", 1);
  s.open();
  // The panel opened with a stored 1, so the toggle is on and the first click turns it off; the
  // second turns it on again.
  ASSERT_TRUE(s.ui().click(*s.w.by_id("sound")));
  EXPECT_EQ(s.w.prefs().get_int("SoundOnPref"), 0);
  EXPECT_TRUE(s.clicks().empty()) << "switching off is silent";
  ASSERT_TRUE(s.ui().click(*s.w.by_id("sound")));
  EXPECT_EQ(s.w.prefs().get_int("SoundOnPref"), 1);
  ASSERT_EQ(s.clicks().size(), 1u);
  EXPECT_EQ(s.clicks()[0].object, "/Music") << "the panel's click plays on the music's source";
}

TEST(SettingMusic, ItsClickIgnoresTheSoundSwitchAndFollowsTheMusicVolume) {
  Settings s;
  s.w.prefs().set_int("FirstAtMenu", 1);
  s.w.prefs().set_int("SoundOnPref", 0);
  s.w.prefs().set_float("MusicOnPref", 0.4f);
  s.open();
  // Called directly, because the only control that clicks in this scene is the toggle, and using
  // it would change the sound switch under test.
  s.settings().ButtonClickSound();
  ASSERT_EQ(s.clicks().size(), 1u);
  // The music volume is 0.4 and the click plays at half of that, 0.2, even though SoundOnPref is
  // 0.
  EXPECT_FLOAT_EQ(s.clicks()[0].volume, 0.4f * 0.5f);
}

TEST(SettingMusic, SubPanelsOpenAndCloseAndClosingFreesTheMusicObjectsGroup) {
  Settings s;
  s.open("\"@other\"");
  SceneObject* sub = s.w.by_id("sub");
  s.settings().ShowTarget(sub);
  EXPECT_TRUE(sub->active_self());
  s.settings().HideTarget(sub);
  EXPECT_FALSE(sub->active_self());
  EXPECT_TRUE(s.w.component<CanvasGroup>("other")->interactable);
  // Showing and hiding were one call each, and together they leave two clicks.
  EXPECT_EQ(s.clicks().size(), 2u);
}

TEST(SettingMusic, WithoutAMusicPlayerTheOpeningFaultIsLogged) {
  Settings s;
  nlohmann::json scene = nlohmann::json::parse(panel("null"));
  // Index 0 is the music object. Without it the panel's null field has no live player to find.
  scene["objects"].erase(0);
  // The load itself still succeeds: the problem appears only when the panel starts, and it ends up
  // in the log instead of the load error.
  ASSERT_TRUE(s.w.load(scene.dump())) << s.w.error_text();
  s.w.step();
  EXPECT_TRUE(s.w.log().contains("fault in SettingMusic.start at /Settings/Panel"));
}

}  // namespace
}  // namespace hollyfen
