#pragma once
// A size-class pool for scene objects and components: blocks of the same size sit next to each
// other (the frame passes walk components of one type in creation order) and carry no malloc
// header each. Freed blocks are reused; the slabs live as long as the process.

#include <cstddef>

namespace hollyfen {

[[nodiscard]] void* pool_allocate(std::size_t bytes);
void pool_free(void* block, std::size_t bytes) noexcept;
// Bytes of the pool's blocks now handed out (rounded up to their size class).
[[nodiscard]] std::size_t pool_bytes_in_use();

}  // namespace hollyfen
