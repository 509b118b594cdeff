#pragma once
// The interface's demonstration effect, played by the start-effect buttons that a
// CanvasButtonController wires: the element it sits on pops (grows past its size and settles
// back) and its sound plays when sound effects are on. One per scene; found by type.

#include <glm/glm.hpp>

#include "platform/data/asset.h"
#include "platform/scene/component.h"

namespace hollyfen {

class StartEffect : public Behaviour {
 public:
  float punch = 1.3f;     // how far the element grows, times its own scale
  float seconds = 0.35f;  // the whole pop, in seconds of game time
  AudioClip sound;        // optional

  void PlayTest();

  [[nodiscard]] int plays() const { return plays_; }

 private:
  int plays_ = 0;
  glm::vec3 rest_scale_{1.0f};
};

}  // namespace hollyfen
