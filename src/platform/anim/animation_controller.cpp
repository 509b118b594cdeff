/*
 * Turns a shared controller definition, the game's bools and play() calls into a current state, a
 * weight for each pose and movement of the object. set_bool() only stores a value; tick() compares
 * it with the previous frame's and then runs state time, poses and root motion in that order.
 * play(), set_bool() and tick() go through definition() first, which also keeps weights_ as long
 * as the asset's pose list. Poses and root motion write the same transform, so the pose code
 * remembers what it last wrote and takes any difference for movement from elsewhere.
 */
#include "platform/anim/animation_controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/animation.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(AnimationController, controller, speed, applyRootMotion);
HOLLYFEN_OPERATIONS(AnimationController, play);

namespace {

// NaN and infinity also become 0: one such step added to state_time_ would stay there.
float usable_speed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }

}  // namespace

void AnimationController::awake() {
  const Transform& t = transform();
  base_position_ = written_position_ = t.local_position();
  base_rotation_ = written_rotation_ = t.local_rotation();
  base_known_ = true;
  runtime().service<Animation>().add(*this);
  // Resolving here makes the default state current before the first tick.
  definition();
}

const ControllerDef* AnimationController::definition() {
  // A missing entry is cached as null just like a found one, so the service is asked again only
  // when the name changes.
  if (def_resolved_ && def_name_ == controller.name) return def_.get();
  def_resolved_ = true;
  def_name_ = controller.name;
  def_ = controller ? runtime().service<Animation>().controller(controller.name) : nullptr;
  // Weight i belongs to pose i of the asset, so the list is rebuilt together with def_.
  weights_.assign(def_ ? def_->poses.size() : 0, 0.0f);
  owner_bool_.clear();
  // A state that the new asset also has carries on with its time; otherwise the default is
  // entered.
  if (def_ && (state_.empty() || !def_->state(state_))) enter(def_->default_state);
  return def_.get();
}

void AnimationController::enter(const std::string& state) {
  state_ = state;
  state_time_ = 0.0f;
}

bool AnimationController::has_state(std::string_view state) {
  const ControllerDef* d = definition();
  return d && d->state(state);
}

void AnimationController::play(std::string state) {
  const ControllerDef* d = definition();
  if (!d || !d->state(state)) {
    warn_unknown_state(state);
    return;
  }
  enter(state);
  // A bool set true earlier in the same frame is still a fresh rise at the next tick:
  // set_bool("walk", true) followed by play("Wave") ends in walk's state.
  owner_bool_.clear();
}

void AnimationController::warn_unknown_state(const std::string& state) {
  if (!reported_.insert("state:" + state).second) return;
  if (controller) {
    log().warnf("AnimationController on {}: no state \"{}\" in controller \"{}\"; nothing played",
                object().path(), state, controller.name);
  } else {
    log().warnf(
        "AnimationController on {}: no controller asset, so no state \"{}\"; nothing played",
        object().path(), state);
  }
}

void AnimationController::set_bool(const std::string& name, bool value) {
  const ControllerDef* d = definition();
  if ((!d || !d->boolean(name)) && reported_.insert("bool:" + name).second) {
    log().debug("AnimationController on " + object().path() + ": bool \"" + name +
                "\" is not in controller \"" + controller.name + "\" (stored anyway)");
  }
  bools_[name] = value;
  // Counting starts at 1, which leaves 0 for a bool that is false.
  last_set_true_[name] = value ? ++set_counter_ : 0;
}

bool AnimationController::get_bool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void AnimationController::set_float(const std::string& name, float value) { floats_[name] = value; }

float AnimationController::get_float(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void AnimationController::run_bool_switches() {
  const ControllerDef& d = *def_;
  // Rising edges since the last frame, in the order the game raised them.
  std::string rise;
  uint64_t rise_order = 0;
  for (const auto& [name, value] : bools_) {
    auto before = ticked_bools_.find(name);
    const bool was = before != ticked_bools_.end() && before->second;
    if (!value || was) continue;
    const uint64_t order = last_set_true_[name];
    // The order is frozen at the rise, so setting a bool true again every frame does not keep
    // making it the newest.
    raised_at_[name] = order;
    const BoolDef* b = d.boolean(name);
    // With walk set at 4 and run at 7, run wins whichever of them the map visits first.
    if (b && !b->state.empty() && order >= rise_order) {
      rise = name;
      rise_order = order;
    }
  }
  // Must come before the return below, or the same rise would be found again next frame.
  ticked_bools_ = bools_;

  if (!rise.empty()) {
    const std::string& target = d.boolean(rise)->state;
    if (state_ != target) enter(target);
    owner_bool_ = rise;
    return;
  }
  if (owner_bool_.empty() || get_bool(owner_bool_)) return;

  // The bool that switched the state cleared: fall back to the latest raised one still true.
  owner_bool_.clear();
  std::string best;
  uint64_t best_order = 0;
  for (const auto& [name, b] : d.bools) {
    if (b.state.empty() || !get_bool(name)) continue;
    // A bool that rose while there was no asset may have no entry; it then gets 0, and
    // best.empty() still lets it be chosen.
    const uint64_t order = raised_at_[name];
    if (best.empty() || order > best_order) {
      best = name;
      best_order = order;
    }
  }
  const std::string target = best.empty() ? d.default_state : d.boolean(best)->state;
  owner_bool_ = best;
  if (target != state_) enter(target);
}

void AnimationController::tick(float dt) {
  const ControllerDef* d = definition();
  // Runs before time advances, so a state entered here already gets this frame's step. Without an
  // asset the values are still copied, so a bool that is true by then does not count as a rise
  // once an asset appears.
  if (d) run_bool_switches();
  else ticked_bools_ = bools_;

  const float step = dt * usable_speed(speed);
  state_time_ += step;
  if (d) {
    const StateDef* s = d->state(state_);
    if (s && !s->next.empty() && state_time_ >= s->seconds) {
      // The overshoot carries over: 1.45 s plus a step of 0.1 s in a 1.5 s state starts the next
      // one at 0.05 s. At most one such switch happens per tick.
      const float over = state_time_ - s->seconds;
      enter(s->next);
      owner_bool_.clear();
      state_time_ = over;
    }
    move_poses(step);
  }
  // Comes after move_poses() has recorded its write, so this translation later reads as outside
  // movement and the rest pose travels with the object.
  if (applyRootMotion && step > 0.0f) {
    const glm::vec3 v = root_motion_velocity();
    if (v != glm::vec3(0.0f)) transform().translate(v * step, Space::self);
  }
}

glm::vec3 AnimationController::root_motion_velocity() const {
  glm::vec3 v{0.0f};
  if (!def_) return v;
  if (const StateDef* s = def_->state(state_); s && s->root_motion) v += *s->root_motion;
  for (const auto& [name, b] : def_->bools) {
    // A bool with a state adds nothing once play() has moved the controller to another state, even
    // while the bool stays true.
    if (b.root_motion && get_bool(name) && (b.state.empty() || b.state == state_)) {
      v += *b.root_motion;
    }
  }
  return v;
}

bool AnimationController::pose_active(int index) const {
  const PoseDef& p = def_->poses[static_cast<size_t>(index)];
  return p.boolean.empty() ? p.state == state_ : get_bool(p.boolean);
}

void AnimationController::pose_offset(const std::vector<float>& weights, glm::vec3& position,
                                      glm::quat& rotation) const {
  position = glm::vec3(0.0f);
  rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0.0f) continue;
    const PoseDef& p = def_->poses[i];
    const float amount = ease(p.ease, weights[i]);
    position += p.position * amount;
    // Rotations multiply in pose order, so undoing an offset needs the same weights and the same
    // order that built it.
    rotation = rotation * quat_from_euler(p.rotation * amount);
  }
}

void AnimationController::move_poses(float step) {
  if (weights_.empty() || step <= 0.0f) return;
  const std::vector<float> before = weights_;
  bool changed = false;
  for (size_t i = 0; i < weights_.size(); ++i) {
    const float target = pose_active(static_cast<int>(i)) ? 1.0f : 0.0f;
    float& w = weights_[i];
    if (w == target) continue;
    changed = true;
    const float seconds = def_->poses[i].seconds;
    // A 0.6 s pose with a step of 0.03 s moves by 0.05 a frame, 20 frames in all; 0 seconds covers
    // the whole way at once.
    const float delta = seconds > 0.0f ? step / seconds : 1.0f;
    w = target > w ? std::min(target, w + delta) : std::max(target, w - delta);
  }
  // Once the weights have settled the transform is left alone, so the game can move the object
  // freely.
  if (!changed) return;

  Transform& t = transform();
  if (!base_known_ || t.local_position() != written_position_ ||
      t.local_rotation() != written_rotation_) {
    // Something else moved the object since our last write: the offset now rides on the
    // place it was moved to.
    glm::vec3 old_position;
    glm::quat old_rotation;
    pose_offset(before, old_position, old_rotation);
    // Solves local = base * offset for the base, using the weights from before this step. Rotation
    // comes first because the position needs it: at (5, 1, 0) unrotated with an old offset of (0,
    // 0.4, 0), the base becomes (5, 0.6, 0).
    base_rotation_ = glm::normalize(t.local_rotation() * glm::inverse(old_rotation));
    base_position_ = t.local_position() - base_rotation_ * old_position;
    base_known_ = true;
  }
  glm::vec3 offset_position;
  glm::quat offset_rotation;
  pose_offset(weights_, offset_position, offset_rotation);
  t.set_local_rotation(base_rotation_ * offset_rotation);
  t.set_local_position(base_position_ + base_rotation_ * offset_position);
  // Read back instead of reusing the computed values, so that the exact comparison above sees what
  // the transform really holds.
  written_position_ = t.local_position();
  written_rotation_ = t.local_rotation();
}

void AnimationController::dump_state(nlohmann::json& out) const {
  out["state"] = state_;
  out["stateTime"] = state_time_;
  out["speed"] = speed;
  nlohmann::json bools = nlohmann::json::object();
  for (const auto& [name, value] : bools_) bools[name] = value;
  out["bools"] = std::move(bools);
  if (!floats_.empty()) {
    nlohmann::json floats = nlohmann::json::object();
    for (const auto& [name, value] : floats_) floats[name] = value;
    out["floats"] = std::move(floats);
  }
  if (!weights_.empty()) out["poses"] = weights_;
}

}  // namespace hollyfen
