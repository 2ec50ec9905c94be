// Memory for arrays of megabytes (a sheet's cells, a workbook part's text):
// blocks of 2 MB and more are aligned to 2 MB and offered to the system for
// huge pages, so that filling them takes one page fault per 2 MB instead of
// one per 4 KB where the system has huge pages on request. Fresh memory's
// page faults were a quarter of a single analysis run's time. Once the heap
// lies on huge pages (KroKeepHeapOnHugePages), blocks come from it as they
// are: aligning them would only split off stretches that touch pages in vain.
#pragma once

#include <cstddef>

void* KroAllocateLarge(std::size_t bytes);
void KroFreeLarge(void* block) noexcept;

// Sets the heap up for a program that fills large arrays: freed memory is kept
// for reuse, and the heap grows once by `reserve` bytes of address space that
// are offered for huge pages, so that ordinary allocations (records, report
// tables, row lists) fault once per 2 MB too. Call first thing in main.
void KroKeepHeapOnHugePages(std::size_t reserve);

template <class T>
struct KroLargeAllocator {
    using value_type = T;

    KroLargeAllocator() = default;
    template <class U>
    KroLargeAllocator(const KroLargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(KroAllocateLarge(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { KroFreeLarge(block); }

    friend bool operator==(const KroLargeAllocator&, const KroLargeAllocator&) { return true; }
};
