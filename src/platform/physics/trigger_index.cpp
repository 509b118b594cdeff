/*
 * Keeps a flat list of trigger boxes and sorts them into a grid over x and z, so that a query
 * visits only the cells its box reaches. Adding, removing and updating change the list and set
 * dirty_; the next query rebuilds the grid, so a run of changes costs one rebuild. Each body holds
 * its place in the list in index_slot, negative when it is not listed.
 */
#include "platform/physics/trigger_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics_body.h"

namespace hollyfen {

namespace {
// A cell's place in the row-major lists, worked out in size_t: the grid may hold 65,536 cells.
size_t trigger_cell(int x, int z, int nx) {
  return static_cast<size_t>(z) * static_cast<size_t>(nx) + static_cast<size_t>(x);
}
}  // namespace

void TriggerIndex::box_of(const PhysicsBody& b, glm::vec3& lo, glm::vec3& hi) {
  btVector3 l;
  btVector3 h;
  b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), l, h);
  lo = to_glm(l);
  hi = to_glm(h);
}

void TriggerIndex::add(PhysicsBody& b) {
  if (b.index_slot >= 0) return;
  Entry e;
  e.body = &b;
  box_of(b, e.lo, e.hi);
  b.index_slot = static_cast<int>(entries_.size());
  entries_.push_back(e);
  dirty_ = true;
}

void TriggerIndex::remove(PhysicsBody& b) {
  if (b.index_slot < 0) return;
  const auto slot = static_cast<size_t>(b.index_slot);
  // The last entry fills the hole, so its body must be told the new slot: removing slot 1 of 4
  // moves entry 3 there.
  if (slot + 1 != entries_.size()) {
    entries_[slot] = entries_.back();
    entries_[slot].body->index_slot = static_cast<int>(slot);
  }
  entries_.pop_back();
  b.index_slot = -1;
  dirty_ = true;
}

void TriggerIndex::update(PhysicsBody& b) {
  if (b.index_slot < 0) return;
  Entry& e = entries_[static_cast<size_t>(b.index_slot)];
  box_of(b, e.lo, e.hi);
  dirty_ = true;
}

void TriggerIndex::rebuild() {
  dirty_ = false;
  cell_items_.clear();
  large_.clear();
  // With nx_ at zero, query looks at large_ and never touches the cells.
  nx_ = nz_ = 0;
  if (entries_.empty()) return;
  // Cells about as wide as a typical volume: each holds a few, each volume is in a few.
  // A volume placed at a non-finite position meets nothing; it goes with the big ones, whose
  // checks it fails.
  auto finite = [](const Entry& e) {
    return std::isfinite(e.lo.x) && std::isfinite(e.lo.z) && std::isfinite(e.hi.x) &&
           std::isfinite(e.hi.z);
  };
  std::vector<float> widths;
  widths.reserve(entries_.size());
  glm::vec2 lo{std::numeric_limits<float>::max()};
  glm::vec2 hi{std::numeric_limits<float>::lowest()};
  for (const Entry& e : entries_) {
    if (!finite(e)) continue;
    widths.push_back(std::max(e.hi.x - e.lo.x, e.hi.z - e.lo.z));
    lo = glm::min(lo, glm::vec2(e.lo.x, e.lo.z));
    hi = glm::max(hi, glm::vec2(e.hi.x, e.hi.z));
  }
  if (widths.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i) large_.push_back(static_cast<uint32_t>(i));
    return;
  }
  // The median keeps one huge volume from coarsening the grid: widths 1, 2 and 40 give 2. The
  // floor of 0.5 keeps flat boxes from making cell_ zero.
  std::nth_element(widths.begin(), widths.begin() + static_cast<long>(widths.size() / 2),
                   widths.end());
  cell_ = std::max(widths[widths.size() / 2], 0.5f);
  constexpr float kMostCells = 65536.0f;
  const glm::vec2 extent = hi - lo;
  // Doubling bounds the memory when small volumes lie far apart: 1000 by 1000 metres in cells of 2
  // needs 501 * 501 = 251,001 cells, in cells of 4 only 63,001.
  while ((std::floor(extent.x / cell_) + 1.0f) * (std::floor(extent.y / cell_) + 1.0f) >
         kMostCells) {
    cell_ *= 2.0f;
  }
  origin_ = lo;
  nx_ = static_cast<int>(std::floor(extent.x / cell_)) + 1;
  nz_ = static_cast<int>(std::floor(extent.y / cell_)) + 1;
  const auto cell = [&](float v, float o, int n) {
    return std::clamp(static_cast<int>(std::floor((v - o) / cell_)), 0, n - 1);
  };
  struct Span {
    int x0, x1, z0, z1;
  };
  std::vector<Span> spans(entries_.size());
  cell_start_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(nz_) + 1, 0);
  constexpr int kMostCellsPerVolume = 16;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!finite(e)) {
      large_.push_back(static_cast<uint32_t>(i));
      spans[i] = Span{0, -1, 0, -1};
      continue;
    }
    Span s{cell(e.lo.x, origin_.x, nx_), cell(e.hi.x, origin_.x, nx_), cell(e.lo.z, origin_.y, nz_),
           cell(e.hi.z, origin_.y, nz_)};
    if ((s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1) > kMostCellsPerVolume) {
      large_.push_back(static_cast<uint32_t>(i));
      s.x1 = s.x0 - 1;  // in no cell
    }
    spans[i] = s;
    for (int z = s.z0; z <= s.z1 && s.x1 >= s.x0; ++z) {
      for (int x = s.x0; x <= s.x1; ++x) ++cell_start_[trigger_cell(x, z, nx_) + 1];
    }
  }
  // Counts were stored one place up, so the running sum yields each cell's start: counts 2, 0, 3
  // become 0, 2, 2, 5.
  for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
  cell_items_.resize(cell_start_.back());
  // Write positions advance in a copy, because query needs the offsets unchanged.
  std::vector<uint32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Span& s = spans[i];
    for (int z = s.z0; z <= s.z1 && s.x1 >= s.x0; ++z) {
      for (int x = s.x0; x <= s.x1; ++x) {
        cell_items_[fill[trigger_cell(x, z, nx_)]++] = static_cast<uint32_t>(i);
      }
    }
  }
}

}  // namespace hollyfen
