#pragma once
// Walks the playable character with the stick of the touch-input rig, relative to its own
// facing (the follow camera turns it to the camera's heading), with a jump and gravity.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CharacterMover;

class PlayerMove : public Behaviour {
 public:
  float speed = 6.0f;      // ground speed, metres per second
  float jumpSpeed = 8.0f;  // upward speed the "Jump" button gives, metres per second
  float gravity = 20.0f;   // downward acceleration, metres per second squared
  glm::vec3 moveDirection{
      0.0f};  // current velocity; its horizontal part changes only on the ground
  Ref<CharacterMover> controller;  // the mover on the same object, looked up at start

  void start() override;
  void update() override;
};

}  // namespace hollyfen
