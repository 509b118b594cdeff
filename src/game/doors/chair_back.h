#pragma once
// A chair that slides back (or sideways) out of the way before someone sits: enabled by the
// seat, it moves along its own axes at `speed` until `delay` seconds have passed.

#include "platform/scene/component.h"

namespace hollyfen {

class ChairBack : public Behaviour {
 public:
  bool stop = false;   // the chair has stopped
  float speed = 0.0f;  // metres per second
  float delay = 0.0f;  // seconds of movement
  bool back = false;   // which of its own axes it moves along; several may be set
  bool left = false;
  bool right = false;
  bool forward = false;

  void start() override;
  void update() override;

  void ChairStop();
};

}  // namespace hollyfen
