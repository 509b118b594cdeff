#pragma once
// A cut scene of several cameras: once active (an opening scene from the level zone, a later
// one from a step), it takes the view from the game's cameras, switches its own cameras,
// actors and props on, lets them play for SceneTime + 4 s and then, under a fade, hands over
// to the next scene of a chain or gives the screen back (starting the level's instruction when
// it opens the level). What its cameras and actors do meanwhile belongs to those objects. An
// opening scene shows the shared skip button, which jumps straight to the end of the chain.

#include "game/cutscenes/timed_cut_scene.h"

namespace hollyfen {

class MultipleCamsScene : public TimedCutScene {
 public:
  MultipleCamsScene() : TimedCutScene("MultipleCamsScene") {}
};

}  // namespace hollyfen
