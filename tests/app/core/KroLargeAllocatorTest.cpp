// Large arrays: contents survive growth across the huge-page size, and large
// blocks sit on 2 MB boundaries (where huge pages can back them).
#include <gtest/gtest.h>

#include <cstdint>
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
