/*
 * Puts Bullet's raycast vehicle on the rigid body of the same object and steers it from a driver's
 * inputs. attach() builds the ray caster, the vehicle and its wheels once the body exists;
 * physics_update() retries it each step until then, keeps the vehicle in the physics world only
 * while the body is dynamic, and turns the stored inputs into steering, engine and brake values.
 * drive() merely stores clamped inputs, which stay in force until the next call. detach() undoes
 * attach() on disable, on destruction or when the body is dropped.
 */
#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/data/reflect.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

// The driving components register in their own files; naming them here keeps them in every
// program that has cars, so scene files can name them.
extern const bool car_user_control_registered;
extern const bool car_ai_control_registered;
extern const bool vehicle_touch_controls_registered;
// A const array at namespace scope has internal linkage unless first declared extern; without this
// line the compiler could drop the array and its references to the other files.
extern const bool* const vehicle_registrations[];
const bool* const vehicle_registrations[] = {
    &car_user_control_registered, &car_ai_control_registered, &vehicle_touch_controls_registered};

namespace {

// The wheels' rays see solid colliders only, never trigger volumes or the car itself.
class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(btDynamicsWorld& world, const btCollisionObject* chassis)
      : world_(&world), chassis_(chassis) {}

  // Null tells the vehicle that the wheel hangs in the air. On a hit, the fraction along the ray
  // gives the distance from which Bullet works out the suspension length.
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject* self)
          : ClosestRayResultCallback(a, b), chassis(self) {}
      const btCollisionObject* chassis;
      // Filtering here rather than after the cast lets the ray pass through a trigger and still
      // find the road beneath it. It replaces the base class's check, so collision groups and
      // masks play no part.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj != chassis &&
               !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
      }
    } cb(from, to, chassis_);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld* world_;
  const btCollisionObject* chassis_;
};

// The finite test must come first: std::clamp hands NaN straight back. Infinity also becomes 0,
// not the nearer limit.
float clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

}  // namespace

CarController::CarController() = default;

CarController::~CarController() { detach(); }

void CarController::on_enable() { attach(); }

void CarController::on_disable() {
  detach();
  drive(0.0f, 0.0f, 0.0f);
}

// Called from on_enable() and again each step while there is no vehicle, so it must be cheap to
// repeat, and the missing-body error is logged only once.
void CarController::attach() {
  if (vehicle_) return;
  RigidBody* rb = get_component<RigidBody>();
  if (rb && !rb->body()) return;  // not in the world yet (or switched off): later
  if (!rb) {
    if (!reported_missing_body_) {
      log().errorf(
          "CarController on {}: needs a RigidBody on the same object; the car will not "
          "drive",
          object().path());
      reported_missing_body_ = true;
    }
    return;
  }
  Physics& physics = runtime().service<Physics>();
  chassis_ = rb->body();
  btRigidBody* chassis = chassis_->rigid_body();
  raycaster_ = std::make_unique<WheelRays>(physics.bullet_world(), chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_frictionSlip = wheelFriction;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
  const btVector3 down(0, -1, 0);
  const btVector3 axle(-1, 0, 0);
  const float hx = trackWidth * 0.5f;
  const float hz = wheelBase * 0.5f;
  // Wheels 0 and 1 are front left and right, 2 and 3 rear left and right; physics_update() relies
  // on this order. With a track of 1.6 and a wheelbase of 2.6, wheel 0 sits at x -0.8, z 1.3 and
  // wheel 3 at x 0.8, z -1.3.
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float x = (i % 2 == 0) ? -hx : hx;
    const btVector3 at(x, wheelHeight, front ? hz : -hz);
    btWheelInfo& w =
        vehicle_->addWheel(at, down, axle, suspensionRestLength, wheelRadius, tuning, front);
    w.m_suspensionStiffness = suspensionStiffness;
    // Critical damping is 2 * sqrt(stiffness), so these are 0.3 and 0.2 of it: a stiffness of 40
    // gives about 3.8 and 2.5. They follow the stiffness, which keeps the springs' character when
    // it is tuned.
    w.m_wheelsDampingRelaxation = 0.3f * 2.0f * std::sqrt(suspensionStiffness);
    w.m_wheelsDampingCompression = 0.2f * 2.0f * std::sqrt(suspensionStiffness);
    w.m_frictionSlip = wheelFriction;
    w.m_rollInfluence = 0.1f;
  }
  // If the rigid body goes (disabled, destroyed), the wheels go with it.
  chassis_->on_drop = [this] { detach(); };
  // Built but not yet simulated: physics_update() adds the vehicle to the world once it sees a
  // dynamic body.
  in_world_ = false;
}

// The order matters: the world holds a bare pointer to the vehicle, and the vehicle one to the ray
// caster, so each is let go before what it points to is freed. A second call does nothing.
void CarController::detach() {
  if (!vehicle_) return;
  if (in_world_) {
    if (Physics* physics = runtime().find_service<Physics>()) {
      physics->bullet_world().removeAction(vehicle_.get());
    }
  }
  in_world_ = false;
  if (chassis_) chassis_->on_drop = nullptr;
  chassis_ = nullptr;
  vehicle_.reset();
  raycaster_.reset();
}

void CarController::drive(float throttle, float steer, float brake) {
  throttle_ = clean(throttle, -1.0f, 1.0f);
  steer_ = clean(steer, -1.0f, 1.0f);
  brake_ = clean(brake, 0.0f, 1.0f);
}

// Projects the velocity on the forward axis, so sideways sliding does not count: 4 m/s ahead with
// 3 m/s of slip reads 4, not 5.
float CarController::forward_speed() const {
  const RigidBody* rb = get_component<RigidBody>();
  if (!rb) return 0.0f;
  return glm::dot(rb->velocity(), transform().forward());
}

int CarController::wheels_on_ground() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  }
  return n;
}

void CarController::physics_update() {
  if (!vehicle_) attach();
  if (!vehicle_) return;
  RigidBody* rb = get_component<RigidBody>();
  Physics& physics = runtime().service<Physics>();
  // A parked (kinematic) car has no wheels in the world: nothing could turn them.
  const bool dynamic = rb && !rb->isKinematic;
  // Acts only on a change, so the vehicle is added or removed once per switch. The suspension is
  // reset on entry because its state dates from before the car was parked.
  if (dynamic != in_world_) {
    if (dynamic) {
      physics.bullet_world().addAction(vehicle_.get());
      vehicle_->resetSuspension();
    } else {
      physics.bullet_world().removeAction(vehicle_.get());
    }
    in_world_ = dynamic;
  }
  if (!in_world_) return;

  const float speed = forward_speed();
  // Half for each of the two rear wheels: full throttle at 9000 gives 4500 apiece. With a top
  // speed of 20, reverse stops pulling at about -6.7 m/s; the cut-off only ends the pull and does
  // not brake.
  float engine = throttle_ * motorForce * 0.5f;
  // The engine pulls up to the top speed, forwards or backwards (a third of it in reverse).
  if ((throttle_ > 0.0f && speed >= topSpeed) || (throttle_ < 0.0f && speed <= -topSpeed / 3.0f)) {
    engine = 0.0f;
  }
  // Bullet's steering angle turns the other way round from ours (positive = right).
  const float steer_angle = glm::radians(maxSteerAngle) * steer_;
  const float brake = brake_ * brakeForce * 0.25f;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    vehicle_->setSteeringValue(front ? steer_angle : 0.0f, i);
    vehicle_->applyEngineForce(front ? 0.0f : engine, i);
    vehicle_->setBrake(brake, i);
  }
}

extern const bool car_controller_registered;
const bool car_controller_registered = register_component<CarController>(
    "CarController",
    {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, CarController, motorForce, brakeForce, maxSteerAngle,
                       topSpeed, wheelRadius, wheelBase, trackWidth, wheelHeight,
                       suspensionRestLength, suspensionStiffness, wheelFriction)});

}  // namespace hollyfen
