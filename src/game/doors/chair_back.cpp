/*
 * Slides the chair a little each frame until a delayed call, armed at start, sets the stop flag.
 */
#include "game/doors/chair_back.h"

#include "platform/data/reflect.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ChairBack, stop, speed, delay, back, left, right, forward);
HOLLYFEN_OPERATIONS(ChairBack, ChairStop);

void ChairBack::start() {
  invoke("ChairStop", delay, [this] { ChairStop(); });
}

void ChairBack::update() {
  if (stop) return;
  // Frame time keeps the distance independent of frame rate: speed 0.5 with delay 2 gives about 1
  // m. Set flags add up, so opposite ones cancel.
  const float step = speed * time().delta_time();
  if (back) transform().translate({0.0f, 0.0f, -step}, Space::self);
  if (left) transform().translate({-step, 0.0f, 0.0f}, Space::self);
  if (right) transform().translate({step, 0.0f, 0.0f}, Space::self);
  if (forward) transform().translate({0.0f, 0.0f, step}, Space::self);
}

void ChairBack::ChairStop() { stop = true; }

}  // namespace hollyfen
