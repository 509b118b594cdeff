#include "game/characters/rpg_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/required_component.h"
#include "game/core/wall_line.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(RPGCamera, target, targetHeight, targetSide, distance, xSpeed, ySpeed, yMinLimit,
                   yMaxLimit, x, y, GM, keepInSight);

namespace {

// The orbit's sensitivity factor is per frame of input, not per second.
constexpr float kOrbitFactor = 0.02f;
// Gap kept between the camera and a wall it is pulled in front of, metres.
constexpr float kWallGap = 0.1f;
// The arm's pivot, as a share of the character's height: the chest.
constexpr float kChestShare = 0.75f;
// The points that must be in sight, as shares of the pivot's height above the feet: the waist
// and the top of the head. A line from the camera to a point between the two runs above the
// line to the waist and below the line to the head, so a wall that reaches down from the
// ceiling (a lintel) or up from the floor, or a jamb, that hides a point between them hides
// one of the two as well.
constexpr float kSightShares[] = {0.7f, 1.25f};
// An arm at least this share of its length is a full one; a shorter one tilts the view down to
// the character's middle (this share of the pivot's height), never steeper than kSteepest.
constexpr float kFullArm = 0.999f;
constexpr float kMiddleShare = 0.9f;
constexpr float kSteepest = 85.0f;
// An arm shorter than this, metres, shows no more than her back: the camera rises over her, in
// steps of kLiftStep degrees, no steeper than the player may tilt it (yMaxLimit) and, on its
// own, no steeper than kHighestRise: looking down on her from overhead shows the top of her
// head and the floor round her feet, with no way ahead to be seen. A shorter arm nearer her
// shoulders keeps the room ahead in the picture.
constexpr float kShortestArm = 2.0f;
constexpr float kHighestRise = 60.0f;
// Tilted towards her by a pulled-in arm, the view goes no steeper than this (or the player's
// own pitch, when steeper), so that the upper part of the picture shows the room ahead.
constexpr float kSteepestView = 55.0f;
constexpr float kWaistInView = 0.9f;  // share of half the view's height her waist may lie below
// The shares of the arm the camera pulls in to, in turn, until she is in sight; a pitch whose
// arm shows her only from nearer than kSeenArm metres is no better than none.
constexpr float kPullIns[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.1f};
constexpr float kSeenArm = 0.5f;
constexpr float kLiftStep = 10.0f;
constexpr float kLiftSpeed = 240.0f;  // degrees per second of game time
// The search for that pitch runs again after this many frames, or once she has moved this many
// metres or the heading or the pitch this many degrees.
constexpr int kSearchFrames = 8;
constexpr float kSearchMove = 0.25f;
constexpr float kSearchTurn = 1.0f;
// Dropped to look through an opening, the camera goes no lower than this pitch (or the
// player's own, when lower), below the lowest the look pad allows if need be: the house keeps
// the player's pitch at 35 degrees or more, which looks at the wall over a door she has just
// walked through rather than through the door.
constexpr float kLowest = 15.0f;
// A wall whose face turns less than this cosine towards the view's heading (and is no more
// tilted than that) runs along the view: the camera keeps kSideClear metres off it.
constexpr float kSideWallCos = 0.5f;
constexpr float kSideClear = 0.6f;
// Pulled in nearer her than kShortestArm, the camera steps aside, up to kShoulder metres (the
// nearer, the further), to look past her shoulder: right behind her she would fill the middle
// of the picture and hide the way ahead.
constexpr float kShoulder = 0.6f;
constexpr float kShoulderSlope = 0.6f;  // metres aside per metre she stands ahead of the camera

}  // namespace

float RPGCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

int RPGCamera::played_level() const {
  // The game manager's set-up reads "Level" before its first frame. When it has not run yet
  // (the camera came first in the scene), read what it is about to read, so the first heading
  // is the played level's whatever the order of the two.
  if (GM->level_read()) return GM->Level;
  return prefs().get_int(keys::Level);
}

void RPGCamera::start() {
  GM = find<GameManager>();
  x = required_component<LevelEnbalesDisables>(GM->LevelZones[played_level()]).CamAngle;
  y = 0.0f;
  if (RigidBody* body = get_component<RigidBody>()) body->freezeRotation = true;
}

void RPGCamera::update() {
  const Input& in = input();
  x += in.get_axis("Mouse X") * xSpeed * kOrbitFactor;
  y -= in.get_axis("Mouse Y") * ySpeed * kOrbitFactor;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
}

std::optional<LineHit> RPGCamera::first_wall(const glm::vec3& from, const glm::vec3& to) const {
  return first_wall_on_line(physics(), &target->object(), from, to);
}

float RPGCamera::pivot_height() const {
  // The arm pivots at the chest: a look-at point well above the head (the house's tall rooms)
  // would put the pivot in the ceiling or let the pulled-in camera look over the character.
  float chest = targetHeight;
  if (const auto* mover = target->object().get_component<CharacterMover>())
    chest = kChestShare * mover->height * target->lossy_scale().y;
  return std::min(targetHeight, chest);
}

glm::vec3 RPGCamera::wanted_position(const glm::vec3& base, const glm::quat& rotation) const {
  return base + glm::vec3(0.0f, targetHeight, 0.0f) -
         rotation * glm::vec3(targetSide, 0.0f, 1.0f) * distance;
}

float RPGCamera::highest_lift() const {
  return std::max(y, std::min({yMaxLimit, kSteepest, kHighestRise}));
}

float RPGCamera::lowest_lift() const { return std::min(y, kLowest); }

RPGCamera::Reach RPGCamera::reach(const glm::vec3& pivot, const glm::vec3& wanted) const {
  const auto hit = first_wall(pivot, wanted);
  if (!hit) return {wanted, glm::length(wanted - pivot)};
  Reach stopped{hit->point + kWallGap * hit->normal, hit->distance};
  // A wall along the view (a hall's side, a counter's splashback) caught the arm's far end:
  // stopped at its face the camera would show a wall filling half the picture. The camera keeps
  // off it instead, as far back as the arm reaches.
  const glm::vec3 across(hit->normal.x, 0.0f, hit->normal.z);
  const glm::vec3 heading = quat_from_euler({0.0f, x, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  if (std::abs(hit->normal.y) > kSideWallCos || glm::length(across) < 1e-3f) return stopped;
  const glm::vec3 n = glm::normalize(across);
  if (std::abs(glm::dot(n, heading)) > kSideWallCos) return stopped;
  const float beyond = glm::dot(wanted - hit->point, n);  // negative: behind the wall's face
  const glm::vec3 slid = wanted + n * (kSideClear - beyond);
  const auto again = first_wall(pivot, slid);
  const Reach off = again ? Reach{again->point + kWallGap * again->normal, again->distance}
                          : Reach{slid, glm::length(slid - pivot)};
  return off.arm >= stopped.arm ? off : stopped;
}

glm::vec3 RPGCamera::off_side_walls(const glm::vec3& pivot, const glm::vec3& position) const {
  // Standing close beside a wall that runs along the view, the camera moves off it, to the
  // middle when the room is too narrow for the whole gap.
  const glm::vec3 right = quat_from_euler({0.0f, x, 0.0f}) * glm::vec3(1.0f, 0.0f, 0.0f);
  // Each side is looked at twice the gap out, so that a shift off one wall stops at the
  // middle of a narrow room rather than going close to the other wall.
  auto room = [&](const glm::vec3& way) {
    const auto hit = first_wall(position, position + way * (2.0f * kSideClear));
    return hit ? hit->distance : 2.0f * kSideClear;
  };
  const float on_right = room(right);
  const float on_left = room(-right);
  float shift = 0.0f;
  if (on_right < kSideClear) {
    shift = -std::min(kSideClear - on_right, (on_left - on_right) / 2.0f);
  } else if (on_left < kSideClear) {
    shift = std::min(kSideClear - on_left, (on_right - on_left) / 2.0f);
  } else {
    return position;
  }
  const glm::vec3 moved = position + right * shift;
  return first_wall(pivot, moved) ? position : moved;
}

glm::vec3 RPGCamera::past_shoulder(const glm::vec3& pivot, const glm::vec3& base,
                                   const glm::vec3& position) const {
  const float arm = glm::length(position - pivot);
  if (arm >= kShortestArm) return position;
  const glm::vec3 right = quat_from_euler({0.0f, x, 0.0f}) * glm::vec3(1.0f, 0.0f, 0.0f);
  // No further than keeps her in the picture: her shoulder at its side, not past its edge.
  const glm::vec3 ahead = quat_from_euler({0.0f, x, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  const float depth = std::max(glm::dot(base - position, ahead), 0.0f);
  const float aside = std::min(kShoulder * (1.0f - arm / kShortestArm), kShoulderSlope * depth);
  // The side the placement already leans to first, then the other.
  const float lean = glm::dot(position - pivot, right) >= 0.0f ? 1.0f : -1.0f;
  for (const float way : {lean, -lean}) {
    const glm::vec3 moved = position + right * (way * aside);
    // The gap kept off walls holds for the step too.
    const glm::vec3 gap = right * (way * kWallGap);
    if (first_wall(position, moved + gap) || first_wall(pivot, moved + gap)) continue;
    if (in_sight(moved, base)) return moved;
  }
  return position;
}

bool RPGCamera::in_sight(const glm::vec3& eye, const glm::vec3& base) const {
  const float chest = pivot_height();
  for (const float share : kSightShares) {
    if (first_wall(eye, base + glm::vec3(0.0f, chest * share, 0.0f))) return false;
  }
  return true;
}

float RPGCamera::seen_arm(const glm::vec3& base, const glm::vec3& pivot, float pitch) const {
  const Reach r = reach(pivot, wanted_position(base, quat_from_euler({pitch, x, 0.0f})));
  for (const float share : kPullIns) {
    if (share * r.arm < kSeenArm) break;
    if (in_sight(pivot + (r.position - pivot) * share, base)) return share * r.arm;
  }
  return 0.0f;
}

float RPGCamera::placing_pitch(const glm::vec3& base, const glm::vec3& pivot) const {
  // With a wall close behind her, no pull-in shows more than her back: the camera rises over
  // her instead, or, under a lintel she has just walked through, drops to look through the
  // opening: to the nearest pitch whose arm is long enough and shows her (a rise first), or
  // the one that shows her from furthest away.
  float best_pitch = y;
  float best_arm = 0.0f;
  const float top = highest_lift() + 0.01f;
  const float bottom = lowest_lift() - 0.01f;
  for (float step = 0.0f; y + step <= top || y - step >= bottom; step += kLiftStep) {
    for (const float pitch : {y + step, y - step}) {
      if (pitch > top || pitch < bottom) continue;
      const float arm = seen_arm(base, pivot, pitch);
      if (arm >= kShortestArm) return pitch;
      if (arm > best_arm + 0.01f) {
        best_arm = arm;
        best_pitch = pitch;
      }
      if (step == 0.0f) break;
    }
  }
  return best_pitch;
}

void RPGCamera::late_update() {
  const Input& in = input();
  const bool steering = in.get_axis("Horizontal") != 0.0f || in.get_axis("Vertical") != 0.0f;

  const glm::vec3 base = target->position();
  // Kept in sight, the arm pivots at the chest; otherwise at the look-at point.
  const float pivot_y = keepInSight ? pivot_height() : targetHeight;
  const glm::vec3 pivot = base + glm::vec3(-targetSide, pivot_y, 0.0f);

  const glm::quat rotation = quat_from_euler({y, x, 0.0f});
  transform().set_rotation(rotation);

  // With the stick in use the character faces the camera's heading, so the stick moves it
  // relative to the camera; at rest it keeps its own facing while the camera orbits.
  if (steering) target->set_euler_angles({0.0f, x, 0.0f});

  glm::vec3 position = wanted_position(base, rotation);
  if (!keepInSight) {
    if (auto hit = first_wall(pivot, position)) position = hit->point + kWallGap * hit->normal;
    transform().set_position(position);
    return;
  }

  // The arm runs from the chest to the camera's place. Pulled in along it, the camera keeps the
  // character where the full arm shows her in the picture, however short the arm gets.
  // A rise or a drop eases in and out, so that walking past a wall does not make the view jump.
  // The pitch to place at is looked for again once she, the heading or the pitch has moved on
  // (a teleport at once), or a few frames later: the rise eases in over many frames anyway, and
  // the search is the costliest part of a frame.
  ++frames_since_search_;
  if (frames_since_search_ >= kSearchFrames || glm::length(base - searched_at_) > kSearchMove ||
      std::abs(x - searched_x_) > kSearchTurn || std::abs(y - searched_y_) > kSearchTurn) {
    placing_change_ = placing_pitch(base, pivot) - y;
    searched_at_ = base;
    searched_x_ = x;
    searched_y_ = y;
    frames_since_search_ = 0;
  }
  const float change = placing_change_;
  const float step = kLiftSpeed * time().delta_time();
  lift_ += std::clamp(change - lift_, -step, step);
  const float pitch = std::clamp(y + lift_, lowest_lift(), highest_lift());
  // She stands still and the camera with her (a talk, a task): the place found last frame
  // holds until the next search.
  const glm::vec4 pose(base, x);
  if (frames_since_search_ > 0 && pose == held_pose_ && pitch == held_pitch_ &&
      pivot == held_pivot_) {
    transform().set_position(held_position_);
    transform().set_rotation(held_rotation_);
    return;
  }
  const glm::quat placing = quat_from_euler({pitch, x, 0.0f});
  const glm::vec3 wanted = wanted_position(base, placing);
  position = off_side_walls(pivot, reach(pivot, wanted).position);

  // The gap off the wall, or a lintel or a jamb next to the arm, can come between the camera
  // and her: move on in along the arm until her waist, chest and head are all in sight.
  const glm::vec3 placed = position;
  const float chest = pivot_height();
  for (const float share : kPullIns) {
    position = pivot + (placed - pivot) * share;
    if (in_sight(position, base)) break;
  }
  position = past_shoulder(pivot, base, position);
  transform().set_position(position);

  // Pulled in, the camera is nearer than its look-at point allows for: it tilts (its heading
  // stays) towards a point that slides down from the look-at point to her middle as the arm
  // shortens, so that her head and waist stay in the picture. Risen over her or dropped under a
  // lintel, it looks at her the same way.
  const float full = glm::length(wanted - pivot);
  const float share = full > 1e-4f ? glm::length(position - pivot) / full : 1.0f;
  if (share < kFullArm || lift_ != 0.0f) {
    const glm::vec3 middle = base + glm::vec3(0.0f, chest * kMiddleShare, 0.0f);
    const glm::vec3 look = base + glm::vec3(0.0f, targetHeight, 0.0f);
    const glm::vec3 aim = middle + (look - middle) * std::min(share, 1.0f);
    // Angles down from the camera, measured along its heading (she may stand off to one side).
    const glm::vec3 ahead = quat_from_euler({0.0f, x, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
    auto down_to = [&](const glm::vec3& point) {
      const glm::vec3 to = point - position;
      return glm::degrees(std::atan2(-to.y, std::max(glm::dot(to, ahead), 1e-4f)));
    };
    const float view = down_to(aim);
    // Steeper only as far as keeps her waist in the picture, just above its lower edge.
    const float waist = down_to(base + glm::vec3(0.0f, chest * kSightShares[0], 0.0f));
    const Camera* lens = get_component<Camera>();
    const float half_view = 0.5f * (lens ? lens->fieldOfView : 60.0f);
    const float steepest =
        std::min(std::max({y, kSteepestView, waist - kWaistInView * half_view}), kSteepest);
    transform().set_rotation(quat_from_euler({std::min(view, steepest), x, 0.0f}));
  }
  held_pose_ = pose;
  held_pitch_ = pitch;
  held_pivot_ = pivot;
  held_position_ = position;
  held_rotation_ = transform().rotation();
}

}  // namespace hollyfen
