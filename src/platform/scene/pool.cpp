/*
 * Hands out small blocks from per-size free lists and 64 KiB slabs, and leaves larger ones to
 * malloc. A request is rounded up to a multiple of 16 bytes, which picks its size class. The last
 * block freed in a class is the first reused, and a slab is cut only when that class has no free
 * block. One mutex guards all the shared state.
 */
#include "platform/scene/pool.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace hollyfen {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define HOLLYFEN_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOLLYFEN_POOL_USES_HEAP 1
#endif
#endif
#ifndef HOLLYFEN_POOL_USES_HEAP
#define HOLLYFEN_POOL_USES_HEAP 0
#endif

constexpr std::size_t kGranule = 16;
// Bigger blocks go to the heap; under AddressSanitizer every block does, so that overflows
// and use after free inside scene objects are still caught.
constexpr std::size_t kLargest = HOLLYFEN_POOL_USES_HEAP ? 0 : 1024;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  // Indexed by size class: 1024 / 16 gives classes 1 to 64, and entry 0 stays unused because a
  // request for 0 bytes counts as 1.
  std::array<FreeBlock*, kLargest / kGranule + 1> free_lists{};
  std::array<char*, kLargest / kGranule + 1> slab_next{};
  std::array<char*, kLargest / kGranule + 1> slab_end{};
  std::size_t in_use = 0;
};

Pool& block_pool() {
  static Pool* p = new Pool();  // outlives every runtime: objects may be freed at exit
  return *p;
}

std::size_t size_class(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

}  // namespace

void* pool_allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    if (void* p = std::malloc(bytes)) return p;
    throw std::bad_alloc();
  }
  const std::size_t c = size_class(bytes);
  Pool& p = block_pool();
  std::lock_guard lock(p.mutex);
  p.in_use += c * kGranule;
  if (FreeBlock* b = p.free_lists[c]) {
    p.free_lists[c] = b->next;
    return b;
  }
  const std::size_t size = c * kGranule;
  if (p.slab_next[c] == nullptr || p.slab_next[c] + size > p.slab_end[c]) {
    auto* slab = static_cast<char*>(std::aligned_alloc(kGranule, kSlabBytes));
    if (!slab) throw std::bad_alloc();
    p.slab_next[c] = slab;
    p.slab_end[c] = slab + kSlabBytes;
  }
  void* block = p.slab_next[c];
  p.slab_next[c] += size;
  return block;
}

// The size must fall in the same class as the one allocated, since no header records it: 40 bytes
// gives class 3, a 48-byte block. The free-list link overwrites the start of the block.
void pool_free(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    std::free(block);
    return;
  }
  Pool& p = block_pool();
  std::lock_guard lock(p.mutex);
  auto* b = static_cast<FreeBlock*>(block);
  const std::size_t c = size_class(bytes);
  p.in_use -= c * kGranule;
  b->next = p.free_lists[c];
  p.free_lists[c] = b;
}

std::size_t pool_bytes_in_use() {
  Pool& p = block_pool();
  std::lock_guard lock(p.mutex);
  return p.in_use;
}

}  // namespace hollyfen
