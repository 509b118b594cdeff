/*
 * Reads the control's value every frame and turns CurrentPlayer about the world's vertical axis
 * until the value is exactly the centre again, which abc writes.
 */
#include "game/characters/player_rotate.h"

#include "game/characters/control_value.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(PlayerRotate, CurrentPlayer);
HOLLYFEN_OPERATIONS(PlayerRotate, abc);
HOLLYFEN_REQUIRED(PlayerRotate, CurrentPlayer);

namespace {

constexpr float kRotateCentre = 0.5f;
constexpr float kDegreesPerSecond = 50.0f;

}  // namespace

void PlayerRotate::update() {
  const float value = control_value(object());
  if (value == kRotateCentre) return;
  const float degrees = time().delta_time() * kDegreesPerSecond;
  // The value picks the direction, not the rate: 0.4 and 0.1 turn equally fast, by 1 degree in a
  // 0.02 s frame.
  const glm::vec3 axis =
      value < kRotateCentre ? glm::vec3(0.0f, -1.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  CurrentPlayer->rotate(axis, degrees, Space::world);
}

void PlayerRotate::abc() { set_control_value(object(), kRotateCentre); }

}  // namespace hollyfen
