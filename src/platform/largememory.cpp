/*
 * Maps private anonymous memory on 2 MiB boundaries and asks the kernel for huge pages; both
 * functions round the size the same way, so a block must be freed with the byte count it was
 * allocated with.
 */
#include "platform/largememory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
}  // namespace

void* allocateLarge(std::size_t bytes) {
    // mmap rejects a length of zero, so 0 bytes counts as 1 and gets a full 2 MiB; 2097153 bytes
    // would get 4 MiB.
    const std::size_t size = roundUp(bytes == 0 ? 1 : bytes);
    // Map one huge page more than needed and trim, so the block starts on a
    // 2 MiB boundary.
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + size + kHugePage;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void freeLarge(void* block, std::size_t bytes) {
    if (block) munmap(block, roundUp(bytes == 0 ? 1 : bytes));
}

}  // namespace platform
