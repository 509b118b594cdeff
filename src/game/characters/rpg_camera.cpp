#include "game/characters/rpg_camera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/required_component.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(RPGCamera, target, targetHeight, targetSide, distance, xSpeed, ySpeed, yMinLimit,
                   yMaxLimit, x, y, GM);

namespace {

// The orbit's sensitivity factor is per frame of input, not per second.
constexpr float kOrbitFactor = 0.02f;
// Gap kept between the camera and a wall it is pulled in front of, metres.
constexpr float kWallGap = 0.1f;

}  // namespace

float RPGCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

int RPGCamera::played_level() const {
  // The game manager's set-up reads "Level" before its first frame. When it has not run yet
  // (the camera came first in the scene), read what it is about to read, so the first heading
  // is the played level's whatever the order of the two.
  if (GM->level_read()) return GM->Level;
  return prefs().get_int(keys::Level);
}

void RPGCamera::start() {
  GM = find<GameManager>();
  x = required_component<LevelEnbalesDisables>(GM->LevelZones[played_level()]).CamAngle;
  y = 0.0f;
  if (RigidBody* body = get_component<RigidBody>()) body->freezeRotation = true;
}

void RPGCamera::update() {
  const Input& in = input();
  x += in.get_axis("Mouse X") * xSpeed * kOrbitFactor;
  y -= in.get_axis("Mouse Y") * ySpeed * kOrbitFactor;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void RPGCamera::late_update() {
  const glm::quat rotation = quat_from_euler({y, x, 0.0f});
  transform().set_rotation(rotation);

  // With the stick in use the character faces the camera's heading, so the stick moves it
  // relative to the camera; at rest it keeps its own facing while the camera orbits.
  const Input& in = input();
  if (in.get_axis("Horizontal") != 0.0f || in.get_axis("Vertical") != 0.0f) {
    target->set_euler_angles({0.0f, x, 0.0f});
  }

  const glm::vec3 base = target->position();
  glm::vec3 position = base + glm::vec3(0.0f, targetHeight, 0.0f) -
                       rotation * glm::vec3(targetSide, 0.0f, 1.0f) * distance;

  // Only the first collider on the line counts, and only a wall stops the camera. The line
  // starts inside the followed character's capsule, which a line cast does not see from inside.
  const glm::vec3 from = base + glm::vec3(-targetSide, targetHeight, 0.0f);
  if (auto hit = physics().line_cast(from, position)) {
    if (hit->collider->object().compare_tag(tags::Wall))
      position = hit->point + kWallGap * hit->normal;
  }
  transform().set_position(position);
}

}  // namespace hollyfen
