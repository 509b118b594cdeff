/*
 * Turns the scene's static floor and obstacle colliders into a walkable mesh on demand, and steps
 * the agents that walk on it. mesh() compares the physics scenery version with the last one seen,
 * then looks for a mesh in memory, then on disk, and only then builds one. find_path() goes
 * through mesh(), so a query can set off that whole chain. Agents are held as plain pointers with
 * a back pointer in nav_, which add(), remove() and the destructor keep in step.
 */
#include "platform/nav/navigation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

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
      // The height runs end to end, so on the capsule's axis it replaces the diameter unless it is
      // shorter: radius 0.3 and height 1.8 on axis 1 give 0.6 x 1.8 x 0.6.
      size[std::clamp(s.axis, 0, 2)] = std::max(2.0f * s.radius, s.height);
    }
  }
  input.add_box(c.transform().local_to_world(), s.center, size, c.walkable && !c.obstacle);
}

// Built meshes kept on disk: a file per input, named by its hash, holding a checksum and the
// packed mesh. A file that does not check out is ignored and built again.
constexpr char kCacheMagic[8] = {'H', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};

uint64_t checksum(const unsigned char* data, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

std::unique_ptr<NavMesh> read_cached(const std::filesystem::path& file, const NavSettings& s) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  constexpr size_t head = sizeof kCacheMagic + sizeof(uint64_t);
  // The size is tested first so that reading the magic and the checksum stays inside the buffer; a
  // header with no mesh after it is refused too.
  if (bytes.size() <= head || std::memcmp(bytes.data(), kCacheMagic, sizeof kCacheMagic) != 0) {
    return nullptr;
  }
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + sizeof kCacheMagic, sizeof sum);
  if (sum != checksum(bytes.data() + head, bytes.size() - head)) return nullptr;
  bytes.erase(bytes.begin(), bytes.begin() + head);
  return NavMesh::load(bytes, s);
}

// Written beside and renamed into place, so a reader never sees half a file.
void write_cached(const std::filesystem::path& file, const std::vector<unsigned char>& packed) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return;
  // The process id keeps two processes that write the same mesh from sharing a part file.
  const std::filesystem::path part = file.string() + fmt::format(".{}.part", ::getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return;
    const uint64_t sum = checksum(packed.data(), packed.size());
    out.write(kCacheMagic, sizeof kCacheMagic);
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(packed.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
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
  // Recorded before the work, so an input that gives no mesh is not tried again on every call,
  // only after the scenery or settings change.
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
    const std::filesystem::path& dir = runtime_->options().cache_dir;
    const std::filesystem::path file =
        dir.empty() ? std::filesystem::path()
                    : dir / "navmesh" / fmt::format("{:016x}-{}.bin", key, NavMesh::kBuildVersion);
    if (!file.empty()) next = read_cached(file, settings_);
    std::string error;
    std::vector<unsigned char> packed;
    if (!next) {
      next = NavMesh::build(input, settings_, &error, file.empty() ? nullptr : &packed);
      ++builds_;
      if (next && !file.empty()) write_cached(file, packed);
    }
    if (!next) {
      // Logged once per run of failures; a mesh later read from disk or built arms the message
      // again.
      if (!reported_failure_) {
        runtime_->log().errorf("navigation: no walkable mesh for scene {}: {}",
                               runtime_->scene().name(), error);
        reported_failure_ = true;
      }
    } else {
      reported_failure_ = false;
      cache_[key] = next;
      cache_order_.push_back(key);
      // The entry added first goes first, however recently it was used: a fifth mesh drops the
      // oldest of the five.
      if (cache_order_.size() > kCachedMeshes) {
        cache_.erase(cache_order_.front());
        cache_order_.erase(cache_order_.begin());
      }
    }
  }
  // Compares pointers, so changed scenery that hashes to the mesh already in use keeps the
  // generation, while losing the last floor (null) raises it. A replaced mesh lives on only while
  // the cache holds it, so callers must not keep the raw pointer across calls.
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
  // Only the end gets the wide search: a target up to 50 m away on each axis still leads to the
  // nearest mesh point, while a start off the mesh gives no path.
  if (!to) to = m->nearest(b, far_extent);
  if (!from || !to) return std::nullopt;
  return m->path(*from, *to);
}

void Navigation::add(NavAgent& agent) {
  if (agent.nav_ == this) return;
  agent.nav_ = this;
  // Given once and kept, so an agent that is removed and added again returns to its old place in
  // the order.
  if (agent.sequence_ == 0) agent.sequence_ = next_sequence_++;
  auto it = std::lower_bound(
      agents_.begin(), agents_.end(), &agent,
      [](const NavAgent* x, const NavAgent* y) { return x->sequence() < y->sequence(); });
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
    // An agent removed by an earlier step of this walk no longer has nav_ set to this; one added
    // during it is not in the copy and waits for the next call.
    if (a->nav_ != this || !a->is_active_and_enabled() || a->destroy_pending()) continue;
    runtime_->guard(a, "navigation", [&] { a->advance(*this, dt); });
  }
}

}  // namespace hollyfen
