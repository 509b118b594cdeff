#pragma once
// The car: Bullet's raycast vehicle on the object's rigid body, four wheels (front steering,
// rear driven). Each fixed step it applies what a driver asked for with drive() in that frame:
// the player driving component, the AI driving component, or code. While the rigid body is
// kinematic (a parked car) the wheels are off and the car goes where its transform is put.
//
// The game halts a car only through its rigid body's drag; the engine pulls at most `topSpeed`.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace hollyfen {

class RigidBody;
struct PhysicsBody;

class CarController : public Behaviour {
 public:
  float motorForce = 9000.0f;         // newtons at full throttle, shared by the rear wheels
  float brakeForce = 6000.0f;         // newtons at full brake, all wheels
  float maxSteerAngle = 30.0f;        // degrees of the front wheels at full lock
  float topSpeed = 20.0f;             // metres per second the engine pulls up to (72 km/h)
  float wheelRadius = 0.35f;          // metres
  float wheelBase = 2.6f;             // metres between front and rear axles
  float trackWidth = 1.6f;            // metres between left and right wheels
  float wheelHeight = 0.45f;          // metres above the object's origin where the struts start
  float suspensionRestLength = 0.3f;  // metres
  float suspensionStiffness = 40.0f;
  float wheelFriction = 2.5f;

  CarController();
  ~CarController() override;

  void on_enable() override;
  void on_disable() override;
  void physics_update() override;

  // What to do this frame, each clamped to its range: throttle -1 (reverse) .. 1, steer
  // -1 (left) .. 1 (right), brake 0 .. 1. Non-finite values count as 0.
  void drive(float throttle, float steer, float brake);

  // Metres per second along the car's forward axis (negative backing up).
  [[nodiscard]] float forward_speed() const;
  [[nodiscard]] int wheels_on_ground() const;
  [[nodiscard]] float throttle() const { return throttle_; }
  [[nodiscard]] float steer() const { return steer_; }
  [[nodiscard]] float brake() const { return brake_; }

 private:
  void attach();
  void detach();

  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  PhysicsBody* chassis_ = nullptr;
  bool in_world_ = false;
  float throttle_ = 0.0f;
  float steer_ = 0.0f;
  float brake_ = 0.0f;
  bool reported_missing_body_ = false;
};

}  // namespace hollyfen
