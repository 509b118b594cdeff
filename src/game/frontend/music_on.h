#pragma once
// The single background-music player. It lives across scene loads, and every frame it takes its
// volume from "MusicOnPref", so whoever changes the stored value changes the music at once. A
// copy that arrives with a later scene destroys itself before its audio source can start, so
// the music keeps playing without a restart (put MusicOn before the AudioSource on the object).

#include "platform/scene/component.h"

namespace hollyfen {

class Runtime;

class MusicOn : public Behaviour {
 public:
  // The live player of this program run, or nullptr before one was created.
  [[nodiscard]] static MusicOn* Instance(Runtime& runtime);

  void awake() override;
  void update() override;
};

}  // namespace hollyfen
