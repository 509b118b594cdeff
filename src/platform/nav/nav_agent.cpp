/*
 * Walks an object over the navigation mesh, one advance() at a time. Each step reads the optional
 * marker, lets place() tie the object to a mesh point, lets plan() turn the destination into
 * corners if needed, then sets a speed, uses up corners and writes the transform.
 * set_destination() merely records the request in needs_plan_, so the path appears at the next
 * step. placed_on_ and last_written_ reveal a new mesh or an object moved from elsewhere, after
 * which point_ must be looked up again.
 */
#include "platform/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"
#include "platform/nav/navigation.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

// How far from the mesh an agent's feet may be and still stand on it.
const glm::vec3 kStandExtent{0.5f, 1.0f, 0.5f};
// Where to look for the mesh point nearest a destination: close by first, then anywhere near.
const glm::vec3 kGoalExtent{1.0f, 2.0f, 1.0f};
const glm::vec3 kFarGoalExtent{50.0f, 50.0f, 50.0f};

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Stops at `to` instead of passing it: from 3.4 towards 3.5 with a step of 0.2 gives 3.5.
float move_towards(float from, float to, float step) {
  if (from < to) return std::min(to, from + step);
  return std::max(to, from - step);
}

}  // namespace

NavAgent::~NavAgent() {
  if (nav_) nav_->remove(*this);
}

void NavAgent::on_enable() {
  runtime().service<Navigation>().add(*this);
  // Where it stands may have changed while it was off.
  placed_on_ = 0;
}

void NavAgent::on_disable() {
  if (nav_) nav_->remove(*this);
  velocity_ = glm::vec3(0.0f);
  current_speed_ = 0.0f;
}

void NavAgent::on_destroy() {
  if (nav_) nav_->remove(*this);
}

bool NavAgent::set_destination(const glm::vec3& point) {
  if (!finite(point)) {
    log().errorf("NavAgent on {}: destination ({}, {}, {}) is not finite; keeping the old one",
                 object().path(), point.x, point.y, point.z);
    return false;
  }
  // Walking characters re-issue the same destination every frame: that is not a new plan.
  if (has_destination_ && point == destination_) return true;
  destination_ = point;
  has_destination_ = true;
  needs_plan_ = true;
  return true;
}

// While destinationMarker refers to a transform, the next advance() sets a destination again.
void NavAgent::reset_path() {
  has_destination_ = false;
  needs_plan_ = false;
  corners_.clear();
  partial_ = false;
  current_speed_ = 0.0f;
}

// Measured from the agent's mesh point: at the origin with corners (3, 0, 0) and (3, 0, 4) left,
// the result is 3 + 4 = 7.
float NavAgent::remaining_distance() const {
  if (corners_.empty()) return 0.0f;
  float d = 0.0f;
  glm::vec3 at = point_.position;
  for (const glm::vec3& c : corners_) {
    d += glm::length(c - at);
    at = c;
  }
  return d;
}

bool NavAgent::place(const NavMesh& mesh) {
  const glm::vec3 p = transform().position();
  const uint64_t generation = nav_ ? nav_->mesh_generation() : 0;
  // The stored polygon stays usable while the mesh is the same and nothing else has moved the
  // object. Exact comparison works because last_written_ is a value read from the transform.
  if (on_mesh_ && placed_on_ == generation && p == last_written_) return true;
  const auto hit = mesh.nearest(p, kStandExtent);
  if (!hit) {
    on_mesh_ = false;
    // Logged once per stay off the mesh, not at each step; finding the mesh again rearms it.
    if (!reported_off_mesh_) {
      log().errorf(
          "NavAgent on {}: ({}, {}, {}) is not on the walkable mesh; it stands still "
          "until it is put on it",
          object().path(), p.x, p.y, p.z);
      reported_off_mesh_ = true;
    }
    return false;
  }
  reported_off_mesh_ = false;
  on_mesh_ = true;
  point_ = *hit;
  placed_on_ = generation;
  last_written_ = p;
  // The remaining corners were planned from the former point or on a former mesh.
  if (has_destination_) needs_plan_ = true;
  return true;
}

void NavAgent::plan(const NavMesh& mesh) {
  // Cleared before the search, so a failed one is not repeated each step: the agent stands without
  // corners until a new destination or a fresh placement asks again.
  needs_plan_ = false;
  corners_.clear();
  partial_ = false;
  if (!has_destination_) return;
  auto goal = mesh.nearest(destination_, kGoalExtent);
  if (!goal) goal = mesh.nearest(destination_, kFarGoalExtent);
  if (!goal) return;
  auto path = mesh.path(point_, *goal);
  if (!path || path->corners.empty()) return;
  corners_ = std::move(path->corners);
  const glm::vec2 reached{corners_.back().x, corners_.back().z};
  const glm::vec2 wanted{destination_.x, destination_.z};
  // Compared on the ground plane, since the mesh surface may lie a little above or below the
  // requested height. Ending more than 5 cm away counts as partial even if the path itself is
  // complete.
  partial_ = path->partial || glm::length(reached - wanted) > 0.05f;
  // The first corner is where it stands.
  if (corners_.size() > 1 && glm::length(corners_.front() - point_.position) < 1e-3f) {
    corners_.erase(corners_.begin());
  }
}

void NavAgent::advance(Navigation& nav, float dt) {
  // Reset first, so that each early return below reports a standing agent.
  velocity_ = glm::vec3(0.0f);
  if (const Transform* marker = destinationMarker.try_get()) set_destination(marker->position());
  const NavMesh* mesh = nav.mesh();
  if (!mesh || !place(*mesh)) {
    current_speed_ = 0.0f;
    return;
  }
  if (needs_plan_) plan(*mesh);
  if (corners_.empty()) {
    current_speed_ = 0.0f;
    return;
  }

  // Speed: up to `speed`, braking so as to come to rest at the stopping distance.
  const float left = remaining_distance() - std::max(0.0f, stoppingDistance);
  if (left <= 1e-3f) {
    current_speed_ = 0.0f;
    return;
  }
  const float accel = std::max(0.01f, std::isfinite(acceleration) ? acceleration : 8.0f);
  const float top = std::max(0.0f, std::isfinite(speed) ? speed : 0.0f);
  // From v² = 2ad: with an acceleration of 8, 0.25 m left allows 2 m/s, and a top speed of 3.5
  // starts to drop about 0.77 m before the stop.
  const float desired = std::min(top, std::sqrt(2.0f * accel * left));
  current_speed_ = move_towards(current_speed_, desired, accel * dt);
  float travel = std::min(current_speed_ * dt, left);

  // Along the corners.
  const glm::vec3 start = point_.position;
  glm::vec3 pos = start;
  glm::vec3 heading{0.0f};
  // Travel left over at a corner is spent towards the next: with 1 m to go and a corner 0.4 m
  // away, 0.6 m continue past it.
  while (travel > 0.0f && !corners_.empty()) {
    const glm::vec3 to = corners_.front() - pos;
    const float d = glm::length(to);
    // A corner at the current position gives no direction, so the previous heading is kept.
    if (d > 1e-6f) heading = to / d;
    if (d <= travel) {
      pos = corners_.front();
      travel -= d;
      if (corners_.size() == 1) break;  // the last corner stays: it is the goal
      corners_.erase(corners_.begin());
    } else {
      pos += heading * travel;
      travel = 0.0f;
    }
  }

  // The mesh has the last word on the position, and velocity_ is taken from the distance actually
  // covered.
  point_ = mesh->move_along(point_, pos);
  transform().set_position(point_.position);
  // Read back, not copied from point_, so that place() compares against what the transform itself
  // reports.
  last_written_ = transform().position();
  velocity_ = (point_.position - start) / dt;

  // Turn towards where it walks.
  const glm::vec2 flat{heading.x, heading.z};
  if (glm::length(flat) > 1e-4f) {
    // Yaw 0 faces +Z and 90 faces +X, hence x as the first argument.
    const float want = glm::degrees(std::atan2(flat.x, flat.y));
    const float have = transform().euler_angles().y;
    // Wraps to the shorter way round: want 170 and have -170 give 340, which becomes -20.
    float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    const float max_turn = std::max(0.0f, angularSpeed) * dt;
    delta = std::clamp(delta, -max_turn, max_turn);
    transform().set_rotation(quat_from_euler({0.0f, have + delta, 0.0f}));
  }
}

extern const bool nav_agent_registered;
const bool nav_agent_registered = register_component<NavAgent>(
    "NavAgent", {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, NavAgent, speed, acceleration,
                                   angularSpeed, stoppingDistance, destinationMarker)});

}  // namespace hollyfen
