#include "stats/BucketSelect.h"

#include "stats/BranchlessSelect.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace kro {
namespace {

constexpr int BucketBits = 12; // the sign, the exponent and three mantissa bits
constexpr int KeyShift = 32 - BucketBits;

// An unsigned key in the order of the floats: negatives flipped whole, the
// sign bit set on the others; -0 is given the key of 0.
std::uint32_t OrderKey(float value) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == 0x80000000u) bits = 0;
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

float FromOrderKey(std::uint32_t key) {
    return std::bit_cast<float>((key & 0x80000000u) != 0 ? key & 0x7FFFFFFFu : ~key);
}

} // namespace

OrderStatisticPair SelectOrderStatistic(const float* values, int m, int r, bool wantNext) {
    std::array<int, 1 << BucketBits> counts{};
    for (int i = 0; i < m; ++i) ++counts[OrderKey(values[i]) >> KeyShift];
    std::uint32_t bucket = 0;
    int below = 0; // values in the buckets before
    while (below + counts[bucket] <= r) below += counts[bucket++];

    // The bucket's values, written to the next place each time and kept only
    // when they belong; the smallest key of the later buckets on the side.
    std::vector<float> gathered(static_cast<std::size_t>(counts[bucket]) + 1);
    int kept = 0;
    std::uint32_t laterMin = std::numeric_limits<std::uint32_t>::max();
    for (int i = 0; i < m; ++i) {
        const std::uint32_t key = OrderKey(values[i]);
        const std::uint32_t of = key >> KeyShift;
        gathered[static_cast<std::size_t>(kept)] = values[i];
        kept += of == bucket ? 1 : 0;
        laterMin = std::min(laterMin, of > bucket ? key : std::numeric_limits<std::uint32_t>::max());
    }

    const auto nth = gathered.begin() + (r - below);
    const auto end = gathered.begin() + kept;
    SelectNth(gathered.data(), &*nth, gathered.data() + kept);
    OrderStatisticPair pair;
    pair.value = *nth;
    if (wantNext) pair.next = nth + 1 != end ? *std::min_element(nth + 1, end) : FromOrderKey(laterMin);
    return pair;
}

} // namespace kro
