/*
 * Ties the panel's two controls to the stored preferences and to the music's audio source. Start
 * loads the stored values into the controls, and SetMusic and SoundEffect write the controls'
 * current state back. Start has to run before the other operations, because it fills an empty
 * BackgroundMusic, which they then use.
 */
#include "game/frontend/setting_music.h"

#include "game/core/keys.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/music_on.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/toggle.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(SettingMusic, Menu, SoundCheck, VolumeSlider, ButonClick, BackgroundMusic);
HOLLYFEN_OPERATIONS(SettingMusic, SetMusic, SoundEffect, ButtonClickSound, ShowTarget, HideTarget);
HOLLYFEN_REQUIRED(SettingMusic, SoundCheck, VolumeSlider);

namespace {

AudioSource& audio_source_of(SceneObject& object) {
  return *Ref<AudioSource>(object.get_component<AudioSource>());
}

}  // namespace

void SettingMusic::start() {
  if (!BackgroundMusic) BackgroundMusic = Ref<MusicOn>(find<MusicOn>())->object();
  // When the stored volume equals the bar's, set_value notifies nobody, so this line is what gives
  // the source its volume.
  audio_source_of(*BackgroundMusic).volume = VolumeSlider->value;
  // Both controls notify their bound operations when the stored value differs from what the
  // scene shows, which stores the same value again: harmless.
  VolumeSlider->set_value(prefs().get_float(keys::MusicOnPref));
  SoundCheck->set_is_on(prefs().get_int(keys::SoundOnPref) == 1);
}

void SettingMusic::SetMusic() {
  if (BackgroundMusic->get_component<MusicOn>()) {
    audio_source_of(*BackgroundMusic).volume = VolumeSlider->value;
  }
  // Stored even when the object carries no MusicOn; the live player picks the value up in its next
  // update.
  prefs().set_float(keys::MusicOnPref, VolumeSlider->value);
}

void SettingMusic::SoundEffect() {
  if (!SoundCheck->isOn) {
    prefs().set_int(keys::SoundOnPref, 0);
  } else {
    prefs().set_int(keys::SoundOnPref, 1);
    // Switching on is answered with a click; switching off is silent.
    ButtonClickSound();
  }
}

void SettingMusic::ButtonClickSound() {
  audio_source_of(*BackgroundMusic).play_one_shot(ButonClick, 0.5f);
}

void SettingMusic::ShowTarget(SceneObject* Target) {
  ButtonClickSound();
  Ref<SceneObject>(Target)->set_active(true);
}

void SettingMusic::HideTarget(SceneObject* Target) {
  ButtonClickSound();
  Ref<SceneObject>(Target)->set_active(false);
  if (auto* group = BackgroundMusic->get_component<CanvasGroup>()) group->interactable = true;
}

}  // namespace hollyfen
