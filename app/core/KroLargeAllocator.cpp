// Large blocks aligned for huge pages; see KroLargeAllocator.h.
#include "core/KroLargeAllocator.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
}

void* KroAllocateLarge(std::size_t bytes) {
    if (bytes < HugePage) {
        void* block = std::malloc(bytes == 0 ? 1 : bytes);
        if (!block) throw std::bad_alloc();
        return block;
    }
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    if (rounded < bytes) throw std::bad_alloc();
    void* block = std::aligned_alloc(HugePage, rounded);
    if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(block, rounded, MADV_HUGEPAGE); // a request only: without huge pages the block works as it is
#endif
    return block;
}

void KroFreeLarge(void* block) noexcept { std::free(block); }
