#include "platform/scene/handle.h"

#include <deque>
#include <mutex>
#include <vector>

namespace hollyfen {

namespace {

struct SlotPool {
  std::mutex mutex;
  std::deque<Slot> slots;  // deque: addresses stay put as it grows
  std::vector<Slot*> free_list;
};

SlotPool& pool() {
  static SlotPool* p = new SlotPool();  // lives for the whole process: handles may outlive scenes
  return *p;
}

}  // namespace

Slot* acquire_slot() {
  auto& p = pool();
  std::lock_guard lock(p.mutex);
  Slot* s;
  if (!p.free_list.empty()) {
    s = p.free_list.back();
    p.free_list.pop_back();
  } else {
    s = &p.slots.emplace_back();
  }
  return s;
}

void release_slot(Slot* slot) {
  if (slot == nullptr) return;
  auto& p = pool();
  std::lock_guard lock(p.mutex);
  ++slot->generation;
  p.free_list.push_back(slot);
}

}  // namespace hollyfen
