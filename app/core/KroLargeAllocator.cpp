// Large blocks aligned for huge pages; see KroLargeAllocator.h.
#include "core/KroLargeAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
// Set once the heap lies on huge pages: large blocks need no alignment of their own then.
bool heapOnHugePages = false;
}

void* KroAllocateLarge(std::size_t bytes) {
    if (bytes < HugePage || heapOnHugePages) {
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

void KroKeepHeapOnHugePages(std::size_t reserve) {
    // Blocks up to 32 MB come from the heap and freed memory stays in it, to
    // serve the next request without fresh pages.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The heap grows once by the reserve (address space only: pages come when
    // touched), and the grown part is offered for huge pages. The unaligned
    // stretch below the first 2 MB boundary is handed out once and kept, so
    // that the program's allocations start on the huge pages.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    void* volatile probe = std::malloc(HugePage); // volatile: the compiler would drop an unused allocation
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto first = reinterpret_cast<std::uintptr_t>(probe);
    std::free(probe);
    mallopt(M_TOP_PAD, 128 * 1024);
    const std::uintptr_t start = (before + HugePage - 1) / HugePage * HugePage;
    // Only a probe cut from the heap's end below the boundary shows a grown
    // part that holds nothing in use.
    if (before == std::uintptr_t(-1) || after <= start + HugePage || first >= start) return;
    // Growing the heap wrote the probe's end mark inside the grown part, which
    // gave its first 2 MB small pages; they are dropped before huge ones are asked for.
    ::madvise(reinterpret_cast<void*>(start), after - start, MADV_DONTNEED);
    ::madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
    heapOnHugePages = true;
    static void* volatile belowBoundary = std::malloc(start - first);
    (void)belowBoundary;
#else
    (void)reserve;
#endif
}
