#pragma once
// Silences the music for `giventime` seconds of game time after its scene starts, then puts the
// stored volume back. The music player follows "MusicOnPref" every frame, so the silence is a
// stored value of 0. Leaving the scene (or quitting) before the wait ends puts the saved volume
// back too: otherwise the player's volume would be lost for good.

#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace hollyfen {

class MusicControl : public Behaviour {
 public:
  float giventime = 0.0f;  // seconds of game time the music stays silent

  void start() override;
  void on_destroy() override;

 private:
  Routine Silence();

  float tempVal = 0.0f;     // the stored volume while the music is silenced
  bool silencing_ = false;  // the silence is stored and not yet undone
};

}  // namespace hollyfen
