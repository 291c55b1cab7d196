// Large zeroed memory blocks for the object store's pools.
//
// A drawing of a million lines touches tens of megabytes the first time it is
// built; with ordinary pages every 4 KiB costs a page fault. These blocks are
// mapped on 2 MiB boundaries and marked for transparent huge pages, so the
// kernel can back them with a few large pages instead.
#pragma once

#include <cstddef>

namespace platform {

// A zero-filled block of at least bytes; throws std::bad_alloc on failure.
void* allocateLarge(std::size_t bytes);
void freeLarge(void* block, std::size_t bytes);

}  // namespace platform
