#pragma once
// The follow camera: orbits the playable character under the look pad, keeps its distance
// and height, turns the character to the camera's heading while the stick is in use, and pulls
// itself in front of walls tagged "Wall". Asked to keep the character in sight (indoors), it
// pulls in along an arm from her chest, tilts and rises so that she stays in the picture. Its
// heading is the player's: it never turns on its own, which would leave the stick's directions
// unknown to a player who has just stopped.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class GameManager;

class RPGCamera : public Behaviour {
 public:
  Ref<Transform> target;      // the character followed; set by GameManager
  float targetHeight = 1.2f;  // metres of the look-at point above the target's origin
  float targetSide = -0.15f;  // sideways offset factor of the placement
  float distance = 4.0f;      // metres from the look-at point
  float xSpeed = 250.0f;      // horizontal orbit sensitivity; 0 freezes the heading
  float ySpeed = 120.0f;      // vertical orbit sensitivity
  float yMinLimit = -10.0f;   // lowest pitch, degrees
  float yMaxLimit = 70.0f;    // highest pitch, degrees
  float x = 0.0f;             // heading, degrees; the played level's zone gives the first one
  float y = 0.0f;             // pitch, degrees
  Ref<GameManager> GM;
  // Indoors (the house's rooms): the arm pivots at the character's chest, a pulled-in camera
  // tilts down to her and rises over her when a wall stands close behind. Off, the camera
  // pulls in from the look-at point. Either way its heading changes only under the look pad.
  bool keepInSight = false;

  void start() override;
  void update() override;
  void late_update() override;

  // Wraps an angle once into -360..360, then clamps it to [min, max].
  [[nodiscard]] static float ClampAngle(float angle, float min, float max);

 private:
  [[nodiscard]] int played_level() const;
  [[nodiscard]] std::optional<LineHit> first_wall(const glm::vec3& from, const glm::vec3& to) const;
  [[nodiscard]] float pivot_height() const;
  // The share of the arm from `pivot` to `wanted` that is free of walls (1 when all of it).
  [[nodiscard]] float free_arm(const glm::vec3& pivot, const glm::vec3& wanted) const;
  [[nodiscard]] glm::vec3 wanted_position(const glm::vec3& base, const glm::quat& rotation) const;
  [[nodiscard]] float highest_lift() const;
  // The pitch the camera is placed at: its own, or higher when a wall close behind leaves too
  // short an arm.
  [[nodiscard]] float lifted_pitch(const glm::vec3& base, const glm::vec3& pivot) const;

  float lift_ = 0.0f;  // degrees the camera has risen over its pitch (a wall close behind)
};

}  // namespace hollyfen
