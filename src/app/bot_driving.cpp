/*
 * Turns a goal point into slider positions, one decision per call of drive. Each call notes the
 * sliders on screen, then either brakes for want of a goal, goes on backing up, or steers and sets
 * the pedals for a wanted speed. The stuck timer, the end of backing up and the last steering
 * value carry over between calls, so one object has to serve the whole drive.
 */
#include "app/bot_driving.h"

#include <algorithm>
#include <cmath>

#include "game/core/keys.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_user_control.h"

namespace hollyfen {

namespace {

constexpr float kCruise = 13.0f;     // m/s on a straight road
constexpr float kTurning = 5.0f;     // m/s while the target is well off the nose
constexpr float kLock = 30.0f;       // degrees off the nose that take full steering
constexpr double kStuckAfter = 2.0;  // s of throttle without moving before backing up
constexpr double kBackFor = 1.6;     // s

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

SceneObject* BotDriver::driven_car() const {
  for (CarUserControl* c : runtime_.scene().find_all<CarUserControl>()) {
    if (c->is_active_and_enabled() && c->object().compare_tag(tags::Player)) return &c->object();
  }
  return nullptr;
}

void BotDriver::look(const std::vector<PressableInfo>& shown) {
  sliders_.clear();
  for (const PressableInfo& p : shown) {
    if (p.kind == PressableInfo::Kind::slider && p.object.try_get()) sliders_.push_back(p);
  }
}

bool BotDriver::set(const char* label, float value) {
  Ui& ui = runtime_.service<Ui>();
  for (const PressableInfo& p : sliders_) {
    SceneObject* o = p.object.try_get();
    if (!o || p.label != label) continue;
    const Slider* s = o->get_component<Slider>();
    if (s && std::fabs(s->value - value) < 0.02f) return true;
    // Zero means letting go: the slider is put at 0 and then released, where other values leave it
    // held.
    if (value == 0.0f) {
      ui.set_slider(*o, 0.0f);
      return ui.release_slider(*o);
    }
    holding_ = true;
    return ui.set_slider(*o, value);
  }
  return false;
}

void BotDriver::let_go() {
  if (!holding_) return;
  look(runtime_.service<Ui>().visible_pressables());
  for (const char* label : {"Gas", "Brake", "Back", "Steer"}) set(label, 0.0f);
  holding_ = false;
  steer_ = 0.0f;
}

bool BotDriver::car_ahead(const SceneObject& car, float range) const {
  const glm::vec2 at = flat(car.transform().position());
  glm::vec2 nose = flat(car.transform().forward());
  // A nose pointing straight up or down has no direction on the ground, and normalizing it would
  // divide by zero.
  if (glm::length(nose) < 1e-3f) return false;
  nose = glm::normalize(nose);
  const glm::vec2 side(nose.y, -nose.x);
  for (CarController* other : runtime_.scene().find_all<CarController>()) {
    if (&other->object() == &car) continue;
    const glm::vec2 d = flat(other->transform().position()) - at;
    const float along = glm::dot(d, nose);
    if (along > 0.0f && along < range && std::fabs(glm::dot(d, side)) < 2.6f) return true;
  }
  return false;
}

void BotDriver::drive(SceneObject& car, const std::optional<glm::vec3>& goal,
                      const std::vector<PressableInfo>& shown, std::string& status) {
  const double now = runtime_.time().time();
  look(shown);
  const Transform& t = car.transform();
  const RigidBody* body = car.get_component<RigidBody>();
  const float speed = body ? glm::dot(body->velocity(), t.forward()) : 0.0f;
  if (!goal) {
    status = "in the car, no marker";
    set("Gas", 0.0f);
    set("Steer", 0.0f);
    set("Brake", std::fabs(speed) > 0.3f ? 1.0f : 0.0f);
    return;
  }
  const glm::vec2 to = flat(*goal - t.position());
  const float distance = glm::length(to);
  const glm::vec3 f = t.forward();
  float angle = glm::degrees(std::atan2(to.x, to.y) - std::atan2(f.x, f.z));
  // Wraps the difference into -180 to 180 so the car turns the short way round. A bearing of 170
  // with a heading of -170 gives 340; adding 540 makes 880, the remainder is 160, and the result
  // is -20.
  angle = std::fmod(angle + 540.0f, 360.0f) - 180.0f;
  float steer = std::clamp(angle / kLock, -1.0f, 1.0f);

  // Backing up out of a wall or a hedge: the other way round, then forward again.
  if (now < backing_until_) {
    // This branch returns before steer_ is written again, so the whole manoeuvre keeps the
    // opposite of the steering that got the car stuck.
    status = "backing up";
    set("Gas", 0.0f);
    set("Brake", 0.0f);
    set("Steer", -steer_);
    set("Back", 1.0f);
    return;
  }
  set("Back", 0.0f);

  // Slows down on the approach: 7.5 m/s at 10 m from the goal, with the cruising cap reached at
  // about 26 m.
  float wanted = std::min(kCruise, 4.0f + 0.35f * distance);
  if (std::fabs(angle) > 45.0f) wanted = std::min(wanted, kTurning);
  if (car_ahead(car, 12.0f + std::max(0.0f, speed))) wanted = 0.0f;
  float gas = std::clamp((wanted - speed) * 0.4f, 0.0f, 1.0f);
  // Up to 1.5 m/s too fast the car just coasts, which keeps gas and brake from alternating. Beyond
  // that, 4 m/s too fast gives a brake of 0.8.
  float brake = speed > wanted + 1.5f ? std::clamp((speed - wanted) * 0.2f, 0.3f, 1.0f) : 0.0f;
  if (brake > 0.0f) gas = 0.0f;
  if (wanted == 0.0f && speed < 0.5f) brake = 1.0f;

  // Stuck: pushing the gas (while the pedals are there to push) and not moving.
  if (gas > 0.5f && std::fabs(speed) < 0.4f && !sliders_.empty()) {
    // A negative value means the timer is not running. Waiting behind another car never starts it,
    // because a wanted speed of 0 leaves no gas.
    if (stuck_since_ < 0.0) stuck_since_ = now;
    if (now - stuck_since_ > kStuckAfter) {
      backing_until_ = now + kBackFor;
      stuck_since_ = -1.0;
      steer_ = steer;
    }
  } else {
    stuck_since_ = -1.0;
  }
  steer_ = steer;
  set("Steer", steer);
  set("Gas", gas);
  set("Brake", brake);
  char line[128];
  std::snprintf(line, sizeof line, "driving to (%.1f, %.1f), %.1f m, %.1f m/s, steer %.2f", goal->x,
                goal->z, distance, speed, steer);
  status = line;
}

}  // namespace hollyfen
