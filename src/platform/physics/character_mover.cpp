#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider_fields.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

bool finite_motion(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

}  // namespace

ColliderShape CharacterMover::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = 1;
  return s;
}

uint8_t CharacterMover::move(const glm::vec3& motion) {
  if (!finite_motion(motion)) {
    if (!reported_bad_motion_) {
      log().errorf("CharacterMover on {}: move ({}, {}, {}) is not finite; ignored",
                   object().path(), motion.x, motion.y, motion.z);
      reported_bad_motion_ = true;
    }
    return flags_;
  }
  if (!in_world()) return flags_ = collided_none;
  Physics& physics = runtime().service<Physics>();
  physics.sync_for_query();

  const float skin = std::clamp(std::isfinite(skinWidth) ? skinWidth : 0.02f, 0.001f, 0.2f);
  const float step = std::max(0.0f, std::isfinite(stepOffset) ? stepOffset : 0.0f);
  const float limit = std::clamp(std::isfinite(slopeLimit) ? slopeLimit : 45.0f, 0.0f, 90.0f);
  const float cos_limit = std::cos(glm::radians(limit));

  const glm::vec3 start = transform().position();
  const glm::vec3 free_start = physics.depenetrate(*this, start);
  const bool was_grounded = is_grounded();
  glm::vec3 pos = free_start;

  // Moves straight by `delta`, stopping `skin` short of the first solid hit.
  auto sweep_to = [&](const glm::vec3& delta, glm::vec3* normal) {
    const float len = glm::length(delta);
    if (len < kTiny) return false;
    const Physics::Sweep s = physics.sweep(*this, pos, delta);
    if (!s.hit) {
      pos += delta;
      return false;
    }
    const float travel = std::max(0.0f, s.fraction * len - skin);
    pos += delta / len * travel;
    if (normal) *normal = s.normal;
    return true;
  };

  const glm::vec3 horizontal{motion.x, 0.0f, motion.z};
  const bool walking = glm::length(horizontal) > kTiny;
  const float up = std::max(0.0f, motion.y);
  const float down = std::max(0.0f, -motion.y);

  // One try of the three phases; `step_height` 0 walks without stepping.
  auto attempt = [&](float step_height, bool& steep_climb) {
    uint8_t flags = collided_none;
    pos = free_start;
    // 1. Up: the upward part of the motion, plus the step height when walking, so that low
    //    steps and gentle slopes are passed over.
    float stepped = 0.0f;
    {
      const float rise = up + (walking ? step_height : 0.0f);
      const float before = pos.y;
      const bool hit = sweep_to({0.0f, rise, 0.0f}, nullptr);
      const float risen = pos.y - before;
      if (hit && up > 0.0f && risen < up - kTiny) flags |= collided_above;
      stepped = std::max(0.0f, risen - up);
    }
    // 2. Along: collide and slide. Whatever it meets sideways takes away the part of the
    //    motion going into it (slopes are climbed by the step phases).
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
      const glm::vec3 before = pos;
      glm::vec3 n{0.0f};
      if (!sweep_to(remaining, &n)) break;
      remaining -= pos - before;
      flags |= collided_sides;
      n.y = 0.0f;
      if (glm::length(n) < kTiny) break;
      n = glm::normalize(n);
      remaining -= n * glm::dot(remaining, n);
    }
    // 3. Down: back down by the step taken and the downward part of the motion. Walking on
    //    the ground it also follows the ground down by up to a step (down a slope or a stair),
    //    and the probe reaches a skin further so that a character at rest stays grounded.
    {
      const float drop = stepped + down;
      const float snap = (was_grounded && up == 0.0f && walking) ? step_height : 0.0f;
      const float probe = drop + snap + 2.0f * skin;
      const Physics::Sweep s = physics.sweep(*this, pos, {0.0f, -probe, 0.0f});
      if (s.hit) {
        const float gap = std::max(0.0f, s.fraction * probe - skin);
        pos.y -= std::min(drop + snap, gap);
        if (s.normal.y > kTiny) flags |= collided_below;
        // What it landed on must be a step it may climb: not higher than a step above its
        // feet (the round bottom also lands on the edges of taller boxes), and not a slope
        // too steep to walk (seen straight below its axis, past the rim).
        if (pos.y > free_start.y + 1e-3f) {
          const float feet = free_start.y + center.y - height * 0.5f;
          if (s.point.y > feet + step_height + skin) {
            steep_climb = true;
          } else if (s.normal.y < cos_limit) {
            const glm::vec3 axis = pos + transform().rotation() * center;
            const auto ground = physics.line_cast_ignoring(
                object(), axis, axis - glm::vec3(0.0f, center.y + step_height + 2.0f * skin, 0.0f));
            steep_climb = ground && ground->normal.y < cos_limit;
          }
        }
      } else {
        pos.y -= drop;
      }
    }
    return flags;
  };

  bool steep = false;
  uint8_t flags = attempt(step, steep);
  if (steep) {
    // It stepped onto a slope too steep to walk: it does not climb it.
    bool again = false;
    flags = attempt(0.0f, again) | collided_sides;
  }

  if (!finite_motion(pos)) pos = start;
  transform().set_position(pos);
  const float dt = time().delta_time();
  velocity_ = dt > 0.0f ? (pos - start) / dt : glm::vec3(0.0f);
  physics.mover_moved(*this);
  flags_ = flags;
  return flags;
}

extern const bool character_mover_registered;
const bool character_mover_registered = register_component<CharacterMover>(
    "CharacterMover", {collider_field<CharacterMover>("center", &Collider::center),
                       make_field<CharacterMover>("radius", &CharacterMover::radius),
                       make_field<CharacterMover>("height", &CharacterMover::height),
                       make_field<CharacterMover>("stepOffset", &CharacterMover::stepOffset),
                       make_field<CharacterMover>("slopeLimit", &CharacterMover::slopeLimit),
                       make_field<CharacterMover>("skinWidth", &CharacterMover::skinWidth)});

}  // namespace hollyfen
