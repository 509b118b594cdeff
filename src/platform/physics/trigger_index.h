#pragma once
// Inside the physics module: the trigger volumes that have never moved, kept out of Bullet's
// broadphase in a grid of their boxes over the ground plane. Everything that moves looks them
// up here after each step; in the broadphase each moving body would walk a tree of them again
// in every step to find pairs it has no use for.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace hollyfen {

struct PhysicsBody;

class TriggerIndex {
 public:
  void add(PhysicsBody& b);
  void remove(PhysicsBody& b);
  // The body's box changed (placed or resized before it ever moved).
  void update(PhysicsBody& b);
  [[nodiscard]] bool empty() const { return entries_.empty(); }

  // The bodies whose boxes meet the box from lo to hi (touching counts), each once.
  template <class Visit>
  void query(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit);

 private:
  struct Entry {
    PhysicsBody* body = nullptr;
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    uint32_t seen = 0;  // the last query that met it
  };
  static void box_of(const PhysicsBody& b, glm::vec3& lo, glm::vec3& hi);
  void rebuild();
  bool meets(const Entry& e, const glm::vec3& lo, const glm::vec3& hi) const {
    return e.lo.x <= hi.x && lo.x <= e.hi.x && e.lo.y <= hi.y && lo.y <= e.hi.y && e.lo.z <= hi.z &&
           lo.z <= e.hi.z;
  }

  std::vector<Entry> entries_;
  bool dirty_ = false;
  uint32_t query_ = 0;
  // The grid: cells of `cell_` metres from `origin_` (x, z), each listing the entries whose
  // boxes reach into it; boxes too big for a few cells are checked on every query instead.
  glm::vec2 origin_{0.0f};
  float cell_ = 1.0f;
  int nx_ = 0;
  int nz_ = 0;
  std::vector<uint32_t> cell_start_;  // nx * nz + 1 offsets into cell_items_
  std::vector<uint32_t> cell_items_;
  std::vector<uint32_t> large_;
};

template <class Visit>
void TriggerIndex::query(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) {
  if (entries_.empty()) return;
  if (dirty_) rebuild();
  if (++query_ == 0) {  // the stamps wrapped: start them over
    for (Entry& e : entries_) e.seen = 0;
    query_ = 1;
  }
  auto consider = [&](uint32_t i) {
    Entry& e = entries_[i];
    if (e.seen == query_) return;
    e.seen = query_;
    if (meets(e, lo, hi)) visit(*e.body);
  };
  for (uint32_t i : large_) consider(i);
  if (nx_ == 0) return;
  const auto cell = [&](float v, float o, int n) {
    const float c = std::floor((v - o) / cell_);
    return static_cast<int>(std::fmin(std::fmax(c, 0.0f), static_cast<float>(n - 1)));
  };
  if (hi.x < origin_.x || hi.z < origin_.y || lo.x > origin_.x + cell_ * static_cast<float>(nx_) ||
      lo.z > origin_.y + cell_ * static_cast<float>(nz_)) {
    return;
  }
  const int x0 = cell(lo.x, origin_.x, nx_);
  const int x1 = cell(hi.x, origin_.x, nx_);
  const int z0 = cell(lo.z, origin_.y, nz_);
  const int z1 = cell(hi.z, origin_.y, nz_);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(z) * static_cast<size_t>(nx_) + static_cast<size_t>(x);
      for (uint32_t k = cell_start_[c]; k < cell_start_[c + 1]; ++k) consider(cell_items_[k]);
    }
  }
}

}  // namespace hollyfen
