/*
 * Reads and writes a scroll bar or a slider through one pair of functions, so callers need not
 * know which the object carries. A ScrollBar wins if both are present, and an object with neither
 * throws MissingReference.
 */
#include "game/characters/control_value.h"

#include "platform/scene/fault.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"

namespace hollyfen {

float control_value(const SceneObject& object) {
  if (const ScrollBar* bar = object.get_component<ScrollBar>()) return bar->value;
  if (const Slider* slider = object.get_component<Slider>()) return slider->normalized_value();
  throw MissingReference("ScrollBar or Slider on " + object.path());
}

void set_control_value(SceneObject& object, float value) {
  if (ScrollBar* bar = object.get_component<ScrollBar>()) {
    bar->set_value(value);
  } else if (Slider* slider = object.get_component<Slider>()) {
    slider->set_normalized_value(value);
  } else {
    throw MissingReference("ScrollBar or Slider on " + object.path());
  }
}

}  // namespace hollyfen
