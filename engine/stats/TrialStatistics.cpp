#include "stats/TrialStatistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "run/ValidValues.h"
#include "stats/DeviationFactors.h"
#include "stats/Quantiles.h"

namespace kro {
namespace {

constexpr float Proportions[3] = {0.25f, 0.5f, 0.75f};

// Index j of the quantile rule (as the sorted rule computes it).
int QuantileIndex(int m, float q) {
    constexpr float eps = 1.0f / 8388608.0f; // 2^-23
    const float t = static_cast<float>(m + 1) * q;
    return static_cast<int>(t * (1.0f + eps));
}

float ReduceToYear(float day) {
    const float reduced = std::fmod(day, 366.0f);
    return reduced == 0.0f ? 366.0f : reduced;
}

// The sorted positions (0-based) the quantile rule reads for the three
// proportions, ascending and without repeats; returns their number.
int WantedPositions(int m, int wanted[6]) {
    int count = 0;
    for (float q : Proportions) {
        const int j = QuantileIndex(m, q);
        wanted[count++] = std::clamp(j - 1, 0, m - 1);
        wanted[count++] = std::clamp(j, 0, m - 1);
    }
    std::sort(wanted, wanted + count);
    return static_cast<int>(std::unique(wanted, wanted + count) - wanted);
}

void FinishOrdinary(CentralStatistics& r, float missing) {
    if (r.P75 != missing && r.P25 != missing) r.Dispersion = SafeDivide(r.P75 - r.P25, r.P50, missing);
}

// Quarter-based corrections of the shifted percentiles and the circular dispersion.
void FinishDates(CentralStatistics& r, int dominant, float missing) {
    for (float* p : {&r.P25, &r.P50, &r.P75}) {
        if (dominant == 0 && *p < 0.0f) *p += 366.0f;
        if (dominant == 3) {
            if (*p > 366.0f) *p -= 366.0f;
            if (*p < 0.0f) *p += 366.0f;
        }
    }
    if (r.P75 == missing || r.P25 == missing) {
        r.Dispersion = missing;
        return;
    }
    const float spread = std::fabs(r.P75 - r.P25);
    r.Dispersion = std::fmin(spread, 366.0f - spread) / 366.0f;
}

// Bit counts without relying on a population-count instruction.
int BitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Position (0..7) of the r-th set bit (0-based) of each byte value.
constexpr std::array<std::array<std::uint8_t, 8>, 256> MakeByteSelect() {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int r = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if ((value >> bit) & 1)
                table[static_cast<std::size_t>(value)][static_cast<std::size_t>(r++)] = static_cast<std::uint8_t>(bit);
        }
    }
    return table;
}

constexpr auto ByteSelect = MakeByteSelect();

// Position of the r-th set bit (0-based) of x, which has more than r.
int SelectInWord(std::uint64_t x, int r) {
    for (int shift = 0;; shift += 8) {
        const int inByte = BitCount((x >> shift) & 0xFF);
        if (r < inByte) return shift + ByteSelect[(x >> shift) & 0xFF][static_cast<std::size_t>(r)];
        r -= inByte;
    }
}

// Index of the r-th member (0-based) of bit words holding more than r.
int Select(const std::uint64_t* bits, int r) {
    int word = 0;
    for (int inWord = BitCount(bits[0]); r >= inWord; inWord = BitCount(bits[++word])) r -= inWord;
    return word * 64 + SelectInWord(bits[word], r);
}

// Number of members among entries 0..end-1.
int MembersBefore(const std::uint64_t* bits, int end) {
    int count = 0;
    for (int word = 0; word < end / 64; ++word) count += BitCount(bits[word]);
    if (end % 64 != 0) count += BitCount(bits[end / 64] & ((std::uint64_t{1} << (end % 64)) - 1));
    return count;
}

} // namespace

TrialColumns::TrialColumns(const std::array<ParameterRow, MaxYears + 2>& values, int yearCount, float missing)
    : missing_(missing) {
    values_.reserve(static_cast<std::size_t>(ParameterCount) * yearCount);
    rows_.reserve(values_.capacity());
    for (auto& picked : picked_) picked.resize(static_cast<std::size_t>(yearCount) + 1);
    std::vector<int> order(static_cast<std::size_t>(yearCount));
    std::vector<float> column(static_cast<std::size_t>(yearCount));
    for (int c = 1; c <= ParameterCount; ++c) {
        Column& info = columns_[c];
        info.isDate = IsDateParameter(c);
        info.first = static_cast<int>(values_.size());
        int m = 0;
        for (int k = 0; k < yearCount; ++k) {
            const float v = values[k + 1][c];
            if (!IsValid(v, missing)) continue;
            column[k] = info.isDate ? ReduceToYear(v) : v;
            order[m++] = k;
        }
        std::sort(order.begin(), order.begin() + m, [&](int a, int b) { return column[a] < column[b]; });
        for (int i = 0; i < m; ++i) {
            const float v = column[order[i]];
            values_.push_back(v);
            rows_.push_back(static_cast<std::uint16_t>(order[i]));
            if (v <= 91.0f) info.afterQ1 = i + 1;
            if (v <= 183.0f) info.afterQ2 = i + 1;
            if (v <= 275.0f) info.afterQ3 = i + 1;
            if (v < 92.0f) info.fromDay92 = i + 1;
        }
        info.count = m;
    }
}

// One pass over the column's entries sets each period's bit of every entry;
// it has no branches on the membership, which is random in a trial.
void TrialColumns::MarkMembers(const Column& column, const std::uint8_t* periodMask, Members members[2]) const {
    const std::uint16_t* rows = rows_.data() + column.first;
    const int words = (column.count + 63) / 64;
    for (int word = 0; word < words; ++word) {
        std::uint64_t pre = 0;
        std::uint64_t post = 0;
        const int from = word * 64;
        const int to = std::min(column.count, from + 64);
        for (int i = from; i < to; ++i) {
            const std::uint64_t mask = periodMask[rows[i]];
            pre |= (mask & 1u) << (i - from);
            post |= ((mask >> 1) & 1u) << (i - from);
        }
        members[0].bits[word] = pre;
        members[1].bits[word] = post;
        members[0].count += BitCount(pre);
        members[1].count += BitCount(post);
    }
}

// Records the values at the wanted sorted positions of one period's m members.
// Dates whose dominant quarter is the first or the last are read in a
// shifted order: from the first entry past the third quarter (days above 275
// become negative) or from day 92 (days before it move past 366).
void TrialColumns::PickPeriod(const Column& column, const Members& members, int dominant, float* picked, int m) const {
    const float* values = values_.data() + column.first;
    int start = 0;
    if (dominant == 0) start = column.afterQ3;
    if (dominant == 3) start = column.fromDay92;
    const int beforeStart = start == 0 ? 0 : MembersBefore(members.bits, start);
    const int fromStart = m - beforeStart;
    int wanted[6];
    const int wantedCount = WantedPositions(m, wanted);
    for (int w = 0; w < wantedCount; ++w) {
        const int rank = wanted[w];
        const int i = Select(members.bits, rank < fromStart ? beforeStart + rank : rank - fromStart);
        float v = values[i];
        if (dominant == 0 && i >= column.afterQ3) v -= 366.0f;
        if (dominant == 3 && i < column.fromDay92) v += 366.0f;
        picked[rank] = v;
    }
}

void TrialColumns::Statistics(int c, const std::uint8_t* periodMask, const int periodYears[2],
                              CentralStatistics result[2]) {
    const Column& column = columns_[c];
    Members members[2];
    MarkMembers(column, periodMask, members);
    for (int t = 0; t < 2; ++t) {
        CentralStatistics& r = result[t];
        if (periodYears[t] == 0) {
            r = column.isDate ? CentralStatistics{missing_, missing_, missing_, missing_}
                              : CentralStatistics{0.0f, 0.0f, 0.0f, 0.0f};
            continue;
        }
        r = {missing_, missing_, missing_, missing_};
        const int m = members[t].count;
        if (m < 2) {
            if (m == 1) r.P50 = values_[static_cast<std::size_t>(column.first + Select(members[t].bits, 0))];
            continue;
        }
        int dominant = 1;
        if (column.isDate) {
            const int q1 = MembersBefore(members[t].bits, column.afterQ1);
            const int q2 = MembersBefore(members[t].bits, column.afterQ2);
            const int q3 = MembersBefore(members[t].bits, column.afterQ3);
            const int quarters[4] = {q1, q2 - q1, q3 - q2, m - q3};
            dominant = 3;
            for (int q = 2; q >= 0; --q) {
                if (quarters[q] > quarters[dominant]) dominant = q;
            }
        }
        float* picked = picked_[static_cast<std::size_t>(t)].data();
        PickPeriod(column, members[t], dominant, picked, m);
        r.P25 = Quantile(m, picked, Proportions[0]);
        r.P50 = Quantile(m, picked, Proportions[1]);
        r.P75 = Quantile(m, picked, Proportions[2]);
        FinishOrdinary(r, missing_);
        if (column.isDate) FinishDates(r, dominant, missing_);
    }
}

} // namespace kro
