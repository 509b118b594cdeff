#include "platform/nav/navigation.h"

#include <algorithm>

#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

constexpr size_t kCachedMeshes = 4;

// The box a collider fills in its object's space (round shapes by their bounding box: good
// enough for floors and furniture).
void add_collider(NavInput& input, const Collider& c) {
  const ColliderShape s = c.shape();
  glm::vec3 size = s.size;
  if (s.kind != ColliderShape::Kind::box) {
    size = glm::vec3(2.0f * s.radius);
    if (s.kind == ColliderShape::Kind::capsule) {
      size[std::clamp(s.axis, 0, 2)] = std::max(2.0f * s.radius, s.height);
    }
  }
  input.add_box(c.transform().local_to_world(), s.center, size, c.walkable && !c.obstacle);
}

}  // namespace

Navigation::Navigation(Runtime& runtime) : runtime_(&runtime) {
  runtime.add_after_routines_hook([this] { update_agents(); });
}

Navigation::~Navigation() {
  for (NavAgent* a : agents_) a->nav_ = nullptr;
}

void Navigation::set_settings(const NavSettings& s) {
  settings_ = s;
  settings_changed_ = true;
}

const NavMesh* Navigation::mesh() {
  Physics& physics = runtime_->service<Physics>();
  physics.sync_for_query();
  if (physics.scenery_version() == seen_version_ && !settings_changed_) return mesh_.get();
  seen_version_ = physics.scenery_version();
  settings_changed_ = false;

  NavInput input;
  for (Collider* c : physics.colliders()) {
    if ((c->walkable || c->obstacle) && c->is_static_scenery()) add_collider(input, *c);
  }
  uint64_t key = input.hash();
  const NavSettings& s = settings_;
  for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight}) {
    key = (key ^ static_cast<uint64_t>(f * 1000.0f)) * 1099511628211ull;
  }
  std::shared_ptr<NavMesh> next;
  if (auto it = cache_.find(key); it != cache_.end()) {
    next = it->second;
  } else if (!input.triangles.empty()) {
    std::string error;
    next = NavMesh::build(input, settings_, &error);
    ++builds_;
    if (!next) {
      if (!reported_failure_) {
        runtime_->log().errorf("navigation: no walkable mesh for scene {}: {}",
                               runtime_->scene().name(), error);
        reported_failure_ = true;
      }
    } else {
      reported_failure_ = false;
      cache_[key] = next;
      cache_order_.push_back(key);
      if (cache_order_.size() > kCachedMeshes) {
        cache_.erase(cache_order_.front());
        cache_order_.erase(cache_order_.begin());
      }
    }
  }
  if (next != mesh_) {
    mesh_ = std::move(next);
    ++generation_;
  }
  return mesh_.get();
}

std::optional<NavPath> Navigation::find_path(const glm::vec3& a, const glm::vec3& b) {
  const NavMesh* m = mesh();
  if (!m) return std::nullopt;
  const glm::vec3 near_extent{1.0f, 2.0f, 1.0f};
  const glm::vec3 far_extent{50.0f, 50.0f, 50.0f};
  auto from = m->nearest(a, near_extent);
  auto to = m->nearest(b, near_extent);
  if (!to) to = m->nearest(b, far_extent);
  if (!from || !to) return std::nullopt;
  return m->path(*from, *to);
}

void Navigation::add(NavAgent& agent) {
  if (agent.nav_ == this) return;
  agent.nav_ = this;
  if (agent.sequence_ == 0) agent.sequence_ = next_sequence_++;
  auto it = std::lower_bound(agents_.begin(), agents_.end(), &agent,
                             [](const NavAgent* x, const NavAgent* y) {
                               return x->sequence() < y->sequence();
                             });
  agents_.insert(it, &agent);
}

void Navigation::remove(NavAgent& agent) {
  std::erase(agents_, &agent);
  agent.nav_ = nullptr;
}

void Navigation::update_agents() {
  const float dt = runtime_->time().delta_time();
  if (dt <= 0.0f || agents_.empty()) return;
  // An agent's step may disable or add agents: walk a copy and skip the ones gone.
  const std::vector<NavAgent*> list = agents_;
  for (NavAgent* a : list) {
    if (a->nav_ != this || !a->is_active_and_enabled() || a->destroy_pending()) continue;
    runtime_->guard(a, "navigation", [&] { a->advance(*this, dt); });
  }
}

}  // namespace hollyfen
