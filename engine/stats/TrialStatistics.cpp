#include "stats/TrialStatistics.h"

#include <algorithm>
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

int QuarterOf(float date) {
    if (date <= 91.0f) return 0;
    if (date <= 183.0f) return 1;
    if (date <= 275.0f) return 2;
    return 3;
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

} // namespace

TrialColumns::TrialColumns(const std::array<ParameterRow, MaxYears + 2>& values, int yearCount, float missing)
    : missing_(missing), yearCount_(yearCount) {
    values_.reserve(static_cast<std::size_t>(ParameterCount) * yearCount);
    rows_.reserve(values_.capacity());
    quarter_.reserve(values_.capacity());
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
            rows_.push_back(order[i]);
            quarter_.push_back(static_cast<std::uint8_t>(info.isDate ? QuarterOf(v) : 0));
            if (v <= 275.0f) info.afterQ3 = i + 1;
            if (v < 92.0f) info.fromDay92 = i + 1;
        }
        info.count = m;
    }
}

// Walks the entries of a column from `start` (wrapping) and records, for each
// period of `picks` (one or two), the values at its wanted sorted positions.
// Membership is counted without branches: a trial's periods are random, so a
// branch on them would be mispredicted half of the time.
void TrialColumns::PickOrderStatistics(const Column& column, const std::uint8_t* periodMask, int start,
                                       PeriodPick* picks, int pickCount) {
    constexpr int Done = -1;
    const float* values = values_.data() + column.first;
    const int* rows = rows_.data() + column.first;
    PeriodPick& first = picks[0];
    PeriodPick& second = picks[pickCount == 2 ? 1 : 0];
    const unsigned firstShift = static_cast<unsigned>(first.shift);
    const unsigned secondShift = static_cast<unsigned>(second.shift);
    int target0 = first.wanted[0];
    int target1 = pickCount == 2 ? second.wanted[0] : Done;
    int position0 = 0, position1 = 0;
    auto record = [&](PeriodPick& pick, int i, int position, int& target) {
        float v = values[i];
        if (pick.dominant == 0 && i >= column.afterQ3) v -= 366.0f;
        if (pick.dominant == 3 && i < column.fromDay92) v += 366.0f;
        pick.picked[position] = v;
        ++pick.next;
        target = pick.next < pick.wantedCount ? pick.wanted[pick.next] : Done;
    };
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? start : 0;
        const int to = pass == 0 ? column.count : start;
        for (int i = from; i < to; ++i) {
            const unsigned mask = periodMask[rows[i]];
            const int member0 = static_cast<int>((mask >> firstShift) & 1u);
            const int member1 = static_cast<int>((mask >> secondShift) & 1u);
            if ((member0 & static_cast<int>(position0 == target0)) |
                (member1 & static_cast<int>(position1 == target1))) {
                if (member0 && position0 == target0) record(first, i, position0, target0);
                if (member1 && position1 == target1) record(second, i, position1, target1);
                if (target0 == Done && target1 == Done) return;
            }
            position0 += member0;
            position1 += member1;
        }
    }
}

void TrialColumns::Statistics(int c, const std::uint8_t* periodMask, const int periodYears[2],
                              CentralStatistics result[2]) {
    const Column& column = columns_[c];
    const float* values = values_.data() + column.first;
    const int* rows = rows_.data() + column.first;
    int m[2] = {0, 0};
    int quarters[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    if (column.isDate) {
        const std::uint8_t* quarter = quarter_.data() + column.first;
        for (int i = 0; i < column.count; ++i) {
            const unsigned mask = periodMask[rows[i]];
            quarters[0][quarter[i]] += static_cast<int>(mask & 1u);
            quarters[1][quarter[i]] += static_cast<int>((mask >> 1) & 1u);
        }
        for (int t = 0; t < 2; ++t) m[t] = quarters[t][0] + quarters[t][1] + quarters[t][2] + quarters[t][3];
    } else if (column.count == yearCount_) {
        m[0] = marked_[0];
        m[1] = marked_[1];
    } else {
        for (int i = 0; i < column.count; ++i) {
            const unsigned mask = periodMask[rows[i]];
            m[0] += static_cast<int>(mask & 1u);
            m[1] += static_cast<int>((mask >> 1) & 1u);
        }
    }

    PeriodPick picks[2];
    int pickCount = 0;
    int starts[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        CentralStatistics& r = result[t];
        if (periodYears[t] == 0) {
            r = column.isDate ? CentralStatistics{missing_, missing_, missing_, missing_}
                              : CentralStatistics{0.0f, 0.0f, 0.0f, 0.0f};
            continue;
        }
        r = {missing_, missing_, missing_, missing_};
        if (m[t] < 2) {
            if (m[t] == 1) {
                for (int i = 0; i < column.count; ++i) {
                    if ((periodMask[rows[i]] >> t) & 1u) r.P50 = values[i];
                }
            }
            continue;
        }
        PeriodPick& pick = picks[pickCount++];
        pick.period = t;
        pick.shift = t;
        pick.picked = picked_[t].data();
        pick.wantedCount = WantedPositions(m[t], pick.wanted);
        if (column.isDate) {
            pick.dominant = 3;
            for (int q = 2; q >= 0; --q) {
                if (quarters[t][q] > quarters[t][pick.dominant]) pick.dominant = q;
            }
            if (pick.dominant == 0) starts[pickCount - 1] = column.afterQ3;
            if (pick.dominant == 3) starts[pickCount - 1] = column.fromDay92;
        }
    }
    if (pickCount == 2 && starts[0] == starts[1]) {
        PickOrderStatistics(column, periodMask, starts[0], picks, 2);
    } else {
        for (int p = 0; p < pickCount; ++p) PickOrderStatistics(column, periodMask, starts[p], &picks[p], 1);
    }
    for (int p = 0; p < pickCount; ++p) {
        const PeriodPick& pick = picks[p];
        CentralStatistics& r = result[pick.period];
        const int count = m[pick.period];
        r.P25 = Quantile(count, pick.picked, Proportions[0]);
        r.P50 = Quantile(count, pick.picked, Proportions[1]);
        r.P75 = Quantile(count, pick.picked, Proportions[2]);
        FinishOrdinary(r, missing_);
        if (column.isDate) FinishDates(r, pick.dominant, missing_);
    }
}

void TrialColumns::SetMarkedCounts(int preMarked, int postMarked) {
    marked_[0] = preMarked;
    marked_[1] = postMarked;
}

} // namespace kro
