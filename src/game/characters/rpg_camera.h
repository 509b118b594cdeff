#pragma once
// The follow camera: orbits the playable character under the look pad, keeps its distance
// and height, turns the character to the camera's heading while the stick is in use, and pulls
// itself in front of walls tagged "Wall". Asked to keep the character in sight (indoors), it
// pulls in along an arm from her chest, tilts and rises so that she stays in the picture. Its
// heading is the player's: it never turns on its own, which would leave the stick's directions
// unknown to a player who has just stopped.

#include <cmath>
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
  [[nodiscard]] glm::vec3 wanted_position(const glm::vec3& base, const glm::quat& rotation) const;
  [[nodiscard]] float highest_lift() const;
  [[nodiscard]] float lowest_lift() const;
  // Where a camera wanted at `wanted` can stand on the arm from `pivot`, and the arm's length:
  // in front of a wall behind, or kept off a wall along the view.
  struct Reach {
    glm::vec3 position{0.0f};
    float arm = 0.0f;
  };
  [[nodiscard]] Reach reach(const glm::vec3& pivot, const glm::vec3& wanted) const;
  // The camera moved sideways off a wall close beside it, as far as the arm stays clear.
  [[nodiscard]] glm::vec3 off_side_walls(const glm::vec3& pivot, const glm::vec3& position) const;
  // Nearer her than a full view allows, the camera stepped aside to look past her shoulder.
  [[nodiscard]] glm::vec3 past_shoulder(const glm::vec3& pivot, const glm::vec3& base,
                                        const glm::vec3& position) const;
  // Her waist, chest and head seen from `eye` with no wall between.
  [[nodiscard]] bool in_sight(const glm::vec3& eye, const glm::vec3& base) const;
  // How far along the arm placed at `pitch` the camera shows her: the full reach, or pulled in
  // until she is in sight; 0 when only a camera at her back would see her.
  [[nodiscard]] float seen_arm(const glm::vec3& base, const glm::vec3& pivot, float pitch) const;
  // The pitch the camera is placed at: its own, or the nearest one, higher or lower, that leaves
  // a long enough arm when a wall close behind (or a lintel) leaves too short a one.
  [[nodiscard]] float placing_pitch(const glm::vec3& base, const glm::vec3& pivot) const;

  float lift_ = 0.0f;  // degrees the camera stands above (or below) its pitch, easing
  // The last search for the placing pitch: where she stood, the heading and pitch, its result.
  glm::vec3 searched_at_{0.0f};
  float searched_x_ = 0.0f;
  float searched_y_ = 0.0f;
  float placing_change_ = 0.0f;
  int frames_since_search_ = 1 << 20;  // none yet: search on the first frame
  // The last placement: her position and the heading, the pitch placed at, the arm's pivot, and
  // the camera's pose that came of them.
  glm::vec4 held_pose_{std::nanf("")};
  float held_pitch_ = 0.0f;
  glm::vec3 held_pivot_{0.0f};
  glm::vec3 held_position_{0.0f};
  glm::quat held_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace hollyfen
