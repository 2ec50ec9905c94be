// Order statistics of a long list of flows without sorting or reordering it:
// one pass counts the values by the leading bits of their order key, a second
// gathers the bucket that holds the wanted rank, which is then small enough
// to select in. Both passes are free of data-dependent branches, where a
// selection by partitioning mispredicts on about every other value.
#pragma once

namespace kro {

struct OrderStatisticPair {
    float value = 0.0f; // the r-th smallest (0-based)
    float next = 0.0f; // the (r + 1)-th smallest, when asked for
};

// Lists from this long are worth the two passes.
constexpr int BucketSelectFrom = 2048;

// The r-th smallest of values[0..m-1] (0 <= r < m, no NaN) and, with
// wantNext (then r + 1 < m), the one after it. Equal values count once each,
// as in a sort; -0 and 0 are taken as equal.
OrderStatisticPair SelectOrderStatistic(const float* values, int m, int r, bool wantNext);

} // namespace kro
