#pragma once
// Generation-counted slots: a scene object or component owns one slot for its lifetime; handles
// (Ref<T>) keep the slot and the generation they saw, so a handle to a destroyed thing is seen
// as empty instead of dangling. Slots are never freed, only reused with a new generation.

#include <cstdint>

namespace hollyfen {

struct Slot {
  uint32_t generation = 1;
};

// Takes a slot (thread-safe: background loading may build objects off the frame).
[[nodiscard]] Slot* acquire_slot();
// Ends every handle to the slot's target; the slot goes back to the pool.
void release_slot(Slot* slot);

}  // namespace hollyfen
