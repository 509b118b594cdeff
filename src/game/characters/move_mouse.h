#pragma once
// Turns an object about the vertical axis with the look axis "Mouse X" and lets it fall under
// the world's gravity with its character mover.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CharacterMover;

class MoveMouse : public Behaviour {
 public:
  float speedH = 2.0f;             // degrees of turn per unit of "Mouse X"
  float yaw = 0.0f;                // accumulated heading, degrees
  glm::vec3 moveVector{0.0f};      // fall velocity, metres per second
  Ref<CharacterMover> controller;  // the mover on the same object, looked up at start

  void start() override;
  void update() override;
};

}  // namespace hollyfen
