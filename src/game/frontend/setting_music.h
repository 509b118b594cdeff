#pragma once
// The settings panel: a volume bar for the music ("MusicOnPref") and a toggle for sound effects
// ("SoundOnPref"), plus sub-panels it opens and closes. Its own click plays on the music's
// audio source at half volume and does not look at the sound-effects switch.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class MainMenu;
class ScrollBar;
class Toggle;

class SettingMusic : public Behaviour {
 public:
  Ref<MainMenu> Menu;                // the menu the panel belongs to; the panel does not call it
  Ref<Toggle> SoundCheck;            // sound effects on or off
  Ref<ScrollBar> VolumeSlider;       // music volume, 0..1
  AudioClip ButonClick;              // the panel's click
  Ref<SceneObject> BackgroundMusic;  // plays the music; empty: the live MusicOn's object

  void start() override;

  void SetMusic();
  void SoundEffect();
  void ButtonClickSound();
  void ShowTarget(SceneObject* Target);
  void HideTarget(SceneObject* Target);
};

}  // namespace hollyfen
