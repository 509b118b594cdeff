#pragma once
// The playable character's sprint state: a sprint starts with the "Sprint" button while the
// stick is pushed fully forward on the ground, and ends when the button is let go, the stick
// comes back, "Fire1" is pressed or left shift is let go. It writes the walking speed of the
// PlayerMove on the same object.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class CharacterMover;
class PlayerMove;

class PlayerInputControllerC : public Behaviour {
 public:
  float walkSpeed = 6.0f;          // PlayerMove speed after a sprint ends, metres per second
  float sprintSpeed = 12.0f;       // PlayerMove speed during a sprint, metres per second
  bool sprint = false;             // sprinting; read by PlayerAnimationC, written by Sprint
  Ref<CharacterMover> controller;  // the mover on the same object, looked up at start

  void start() override;
  void update() override;
  // Ends a sprint (if any) now: back to walkSpeed.
  void end_sprint();

 private:
  [[nodiscard]] PlayerMove& move() const;
};

}  // namespace hollyfen
