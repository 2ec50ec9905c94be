// Large arrays: contents survive growth across the huge-page size, and large
// blocks sit on 2 MB boundaries (where huge pages can back them); a heap set up
// for huge pages gets them for ordinary allocations.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/KroLargeAllocator.h"

TEST(KroLargeAllocator, ArraysKeepTheirValuesAcrossTheHugePageSize) {
    std::vector<std::uint64_t, KroLargeAllocator<std::uint64_t>> values;
    for (std::uint64_t i = 0; i < 600000; ++i) values.push_back(i * 2654435761u); // 4.8 MB at the end
    for (std::uint64_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], i * 2654435761u) << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % (std::uintptr_t{2} << 20), 0u);

    void* small = KroAllocateLarge(0);
    ASSERT_NE(small, nullptr);
    KroFreeLarge(small);
}

namespace {

// True when the system gives huge pages to memory that asks for them.
bool HugePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
}

// Kilobytes of huge pages in the mapping of this process that holds address.
long HugePageKilobytesAround(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("AnonHugePages:", 0) == 0) {
            return std::stol(line.substr(14));
        }
    }
    return 0;
}

// gcc names the sanitizers by macro, clang by feature test.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KRO_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KRO_SANITIZED_ALLOCATOR 1
#endif
#endif
#ifdef KRO_SANITIZED_ALLOCATOR
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif

} // namespace

TEST(KroLargeAllocator, TheHeapSetUpForHugePagesGivesThemToOrdinaryAllocations) {
    if (kSanitizedAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps no heap of its own";
    if (!HugePagesOnRequest()) GTEST_SKIP() << "the system gives no huge pages on request";
    KroKeepHeapOnHugePages(std::size_t{64} << 20);
    std::vector<char> block(std::size_t{8} << 20, 'x'); // filled, so every page is touched
    // At least three whole 2 MB stretches lie in the block.
    EXPECT_GE(HugePageKilobytesAround(block.data()), 6 * 1024);
    EXPECT_EQ(block.back(), 'x');
}
