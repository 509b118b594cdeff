/*
 * Plays the fly-in as two moves on the tween service, a zero-length one to a point outside and a
 * timed one back to the resting place, both owned by this component.
 */
#include "game/ui/fly_in_animation.h"

#include <glm/glm.hpp>

#include "platform/data/reflect.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace hollyfen {

HOLLYFEN_ENUM(From, Up, Down, Left, Right);
HOLLYFEN_COMPONENT(FlyInAnimation, objectToAnimate, duration, delay, tweenType, flyFrom);

void FlyInAnimation::on_enable() {
  if (!objectToAnimate) objectToAnimate = object();
  Transform& element = objectToAnimate->transform();
  // Taken before the first move, which overwrites the position that the second one must return to.
  const glm::vec3 place = element.local_position();
  const auto width = static_cast<float>(device().screen_width());
  const auto height = static_cast<float>(device().screen_height());
  bool from_outside = true;
  glm::vec3 start = place;
  switch (flyFrom) {
    case From::Up: start = {place.x, height, place.z}; break;
    case From::Down: start = {place.x, -height, place.z}; break;
    // Sideways the element starts a little further out than the screen is wide.
    case From::Left: start = {-width - 300.0f, place.y, place.z}; break;
    // On a screen 1080 wide the element starts at x = 1380 and keeps its own y and z.
    case From::Right: start = {width + 300.0f, place.y, place.z}; break;
    // Any other value skips the jump outside, leaving only the move to the place itself.
    default: from_outside = false; break;
  }
  Tweens& tweens = runtime().service<Tweens>();
  if (from_outside) tweens.move_local(element, start, 0.0f, {.owner = this});
  tweens.move_local(element, place, duration, {.delay = delay, .ease = tweenType, .owner = this});
}

}  // namespace hollyfen
