#pragma once
// The follow camera: orbits the playable character under the look pad, keeps its distance
// and height, turns the character to the camera's heading while the stick is in use, and pulls
// itself in front of walls tagged "Wall".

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

  void start() override;
  void update() override;
  void late_update() override;

  // Wraps an angle once into -360..360, then clamps it to [min, max].
  [[nodiscard]] static float ClampAngle(float angle, float min, float max);

 private:
  [[nodiscard]] int played_level() const;
};

}  // namespace hollyfen
