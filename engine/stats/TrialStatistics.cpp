#include "stats/TrialStatistics.h"

#include <algorithm>
#include <cmath>

#include "run/ValidValues.h"
#include "stats/BitWords.h"
#include "stats/DeviationFactors.h"

namespace kro {
namespace {

constexpr float Proportions[3] = {0.25f, 0.5f, 0.75f};

float ReduceToYear(float day) {
    const float reduced = std::fmod(day, 366.0f);
    return reduced == 0.0f ? 366.0f : reduced;
}

inline void FinishOrdinary(CentralStatistics& r, float missing) {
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

int WordsFor(int entries) { return (entries + 63) / 64; }

// The bits of the entries of word w of a column of count entries.
std::uint64_t EntriesOfWord(int count, int w) {
    const int inWord = std::clamp(count - 64 * w, 0, 64);
    return inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
}

} // namespace

// One trial's members of a period among a column's entries: Words bit words
// in the column's sorted order, with what picking them by rank needs: the
// members before each word, and for the byte counts the running counts of
// each word's set bits by byte.
template <int Words, TrialColumns::Selection By>
class MemberRanks {
public:
    static constexpr bool ByDeposit = By == TrialColumns::Selection::BitDeposit;

    explicit MemberRanks(const std::uint64_t* bits) : bits_(bits) {
        int count = 0;
        for (int w = 0; w < Words; ++w) {
            before_[w] = count;
            if constexpr (ByDeposit) {
                count += BitCountByInstruction(bits[w]);
            } else {
                running_[w] = RunningByteCounts(bits[w]);
                count += static_cast<int>(running_[w] >> 56);
            }
        }
        count_ = count;
    }

    // The entries that are not among others' members; allEntries holds the
    // running counts of every entry of the column.
    MemberRanks(const MemberRanks& others, const std::uint64_t* entries, const std::uint64_t* allEntries)
        : bits_(rest_) {
        int count = 0;
        for (int w = 0; w < Words; ++w) {
            rest_[w] = entries[w] & ~others.bits_[w];
            before_[w] = count;
            if constexpr (ByDeposit) {
                count += BitCountByInstruction(rest_[w]);
            } else {
                // Byte counts never exceed the entries', so the bytes subtract without borrows.
                running_[w] = allEntries[w] - others.running_[w];
                count += static_cast<int>(running_[w] >> 56);
            }
        }
        count_ = count;
    }

    MemberRanks(const MemberRanks&) = delete;
    MemberRanks& operator=(const MemberRanks&) = delete;

    int Count() const { return count_; }

    // Entry of the r-th member (0-based, r < Count()).
    int Select(int r) const {
        int w = 0;
        for (int k = 1; k < Words; ++k) w += before_[k] <= r ? 1 : 0;
        if constexpr (ByDeposit)
            return 64 * w + SelectInWordByDeposit(bits_[w], r - before_[w]);
        else
            return 64 * w + SelectInWord(bits_[w], running_[w], r - before_[w]);
    }

    // Entry of the first member after entry i; there must be one.
    int Next(int i) const {
        int w = i >> 6;
        std::uint64_t rest = bits_[w] & ~((std::uint64_t{2} << (i & 63)) - 1);
        while (rest == 0) rest = bits_[++w];
        return 64 * w + LowestBit(rest);
    }

    // Members among entries 0..end-1 (end <= the column's entries).
    int Before(int end) const {
        const int w = end >> 6;
        const int bit = end & 63;
        if (w >= Words) return count_;
        if (bit == 0) return before_[w];
        const std::uint64_t below = bits_[w] & ((std::uint64_t{1} << bit) - 1);
        if constexpr (ByDeposit)
            return before_[w] + BitCountByInstruction(below);
        else
            return before_[w] + BitCount(below);
    }

private:
    const std::uint64_t* bits_;
    std::uint64_t rest_[Words]; // the members, when taken as the rest of others'
    std::uint64_t running_[Words]; // by byte counts only
    int before_[Words];
    int count_ = 0;
};

namespace {

// The quartiles and the median of the m members taken in rank order from the
// members at or after entry start, then the ones before it (beforeStart of
// them); valueAt gives the value of an entry in that order.
template <class Ranks, class ValueAt>
void PickQuartiles(const Ranks& ranks, const std::array<QuantilePosition, 3>& positions, int m, int beforeStart,
                   ValueAt valueAt, float quantiles[3]) {
    const int fromStart = m - beforeStart;
    const auto select = [&](int rank) {
        return ranks.Select(rank < fromStart ? beforeStart + rank : rank - fromStart);
    };
    for (std::size_t k = 0; k < 3; ++k) {
        const QuantilePosition& at = positions[k];
        const int rank = at.index - 1;
        const int i = select(rank);
        const float lower = valueAt(i);
        if (!at.between) {
            quantiles[k] = lower;
            continue;
        }
        int next = 0;
        if constexpr (Ranks::ByDeposit)
            next = select(rank + 1); // as quick as Next, and it need not wait for i
        else
            next = rank + 1 == fromStart ? ranks.Select(0) : ranks.Next(i);
        quantiles[k] = InterpolateQuantile(lower, valueAt(next), at);
    }
}

} // namespace

TrialColumns::TrialColumns(const AnnualValueTable& values, int yearCount, float missing, Selection selection)
    : missing_(missing), selection_(selection) {
    values_.reserve(static_cast<std::size_t>(ParameterCount) * yearCount);
    rows_.reserve(values_.capacity());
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
    positions_.resize(static_cast<std::size_t>(yearCount) + 1);
    for (int m = 2; m <= yearCount; ++m) {
        for (int k = 0; k < 3; ++k) positions_[static_cast<std::size_t>(m)][k] = LocateQuantile(m, Proportions[k]);
    }
}

// Gathers each entry's trial bits (one word per entry, in sorted order) in
// blocks of 64 entries and transposes them into one word per trial.
template <int Words>
void TrialColumns::GatherMembers(const Column& column, const std::vector<std::uint64_t>& rowMembers,
                                 TrialMembers& members) const {
    const std::uint16_t* rows = rows_.data() + column.first;
    std::uint64_t block[64];
    for (int w = 0; w < Words; ++w) {
        const int from = 64 * w;
        const int n = std::clamp(column.count - from, 0, 64);
        for (int i = 0; i < n; ++i) block[i] = rowMembers[rows[from + i]];
        std::fill(block + n, block + 64, std::uint64_t{0});
        if (n > 0) TransposeBits64(block);
        for (int b = 0; b < TrialBatch::MaxTrials; ++b) members[static_cast<std::size_t>(b * MaxWords + w)] = block[b];
    }
}

// The statistics of a period's members (at least two) of a date column.
// Dates whose dominant quarter is the first or the last are ranked in a
// shifted order: from the first entry past the third quarter (days above 275
// become negative) or from day 92 (days before it move past 366).
template <class Ranks>
CentralStatistics TrialColumns::DateStatistics(const Column& column, const Ranks& ranks, int m) const {
    const float* values = values_.data() + column.first;
    const int q1 = ranks.Before(column.afterQ1);
    const int q2 = ranks.Before(column.afterQ2);
    const int q3 = ranks.Before(column.afterQ3);
    const int quarters[4] = {q1, q2 - q1, q3 - q2, m - q3};
    int dominant = 3;
    for (int q = 2; q >= 0; --q) {
        if (quarters[q] > quarters[dominant]) dominant = q;
    }
    int start = 0;
    if (dominant == 0) start = column.afterQ3;
    if (dominant == 3) start = column.fromDay92;
    const auto shifted = [&](int i) {
        float v = values[i];
        if (dominant == 0 && i >= column.afterQ3) v -= 366.0f;
        if (dominant == 3 && i < column.fromDay92) v += 366.0f;
        return v;
    };
    float quantiles[3];
    PickQuartiles(ranks, positions_[static_cast<std::size_t>(m)], m, start == 0 ? 0 : ranks.Before(start), shifted,
                  quantiles);
    CentralStatistics r{quantiles[0], quantiles[1], quantiles[2], missing_};
    FinishOrdinary(r, missing_);
    FinishDates(r, dominant, missing_);
    return r;
}

// The statistics of the members given by ranks.
template <class Ranks>
[[gnu::always_inline]] inline CentralStatistics TrialColumns::PeriodStatistics(const Column& column,
                                                                               const Ranks& ranks) const {
    const float* values = values_.data() + column.first;
    const int m = ranks.Count();
    if (m < 2) {
        CentralStatistics r{missing_, missing_, missing_, missing_};
        if (m == 1) r.P50 = values[ranks.Select(0)];
        return r;
    }
    if (column.isDate) return DateStatistics(column, ranks, m);
    float quantiles[3];
    PickQuartiles(
        ranks, positions_[static_cast<std::size_t>(m)], m, 0, [values](int i) { return values[i]; }, quantiles);
    CentralStatistics r{quantiles[0], quantiles[1], quantiles[2], missing_};
    FinishOrdinary(r, missing_);
    return r;
}

template <int Words, TrialColumns::Selection By>
void TrialColumns::BatchStatistics(const Column& column, const TrialBatch& batch, TrialPeriods* results) {
    const bool hasYears[2] = {batch.PeriodYears[0] != 0, batch.PeriodYears[1] != 0};
    // Post-impact members as the rest of the pre-impact ones where the periods cover every year.
    const bool postIsRest = hasYears[0] && hasYears[1] && batch.Complementary;
    for (int t = 0; t < 2; ++t) {
        if (!hasYears[t]) {
            const CentralStatistics empty = column.isDate ? CentralStatistics{missing_, missing_, missing_, missing_}
                                                          : CentralStatistics{0.0f, 0.0f, 0.0f, 0.0f};
            for (int b = 0; b < batch.Trials; ++b) results[b][static_cast<std::size_t>(t)] = empty;
        } else if (t == 0 || !postIsRest) {
            GatherMembers<Words>(column, batch.Members[t], members_[static_cast<std::size_t>(t)]);
        }
    }
    std::uint64_t entries[Words];
    std::uint64_t allEntries[Words];
    for (int w = 0; w < Words; ++w) {
        entries[w] = EntriesOfWord(column.count, w);
        allEntries[w] = RunningByteCounts(entries[w]);
    }
    for (int b = 0; b < batch.Trials; ++b) {
        const auto offset = static_cast<std::size_t>(b * MaxWords);
        if (!hasYears[0]) {
            results[b][1] = PeriodStatistics(column, MemberRanks<Words, By>(&members_[1][offset]));
            continue;
        }
        const MemberRanks<Words, By> pre(&members_[0][offset]);
        results[b][0] = PeriodStatistics(column, pre);
        if (postIsRest) {
            results[b][1] = PeriodStatistics(column, MemberRanks<Words, By>(pre, entries, allEntries));
        } else if (hasYears[1]) {
            results[b][1] = PeriodStatistics(column, MemberRanks<Words, By>(&members_[1][offset]));
        }
    }
}

void TrialColumns::Statistics(int c, const TrialBatch& batch, TrialPeriods* results) {
    const Column& column = columns_[c];
    const bool byDeposit = selection_ == Selection::BitDeposit;
    switch (WordsFor(column.count)) {
    case 0:
    case 1:
        byDeposit ? BatchStatistics<1, Selection::BitDeposit>(column, batch, results)
                  : BatchStatistics<1, Selection::ByteCounts>(column, batch, results);
        break;
    case 2:
        byDeposit ? BatchStatistics<2, Selection::BitDeposit>(column, batch, results)
                  : BatchStatistics<2, Selection::ByteCounts>(column, batch, results);
        break;
    default:
        byDeposit ? BatchStatistics<MaxWords, Selection::BitDeposit>(column, batch, results)
                  : BatchStatistics<MaxWords, Selection::ByteCounts>(column, batch, results);
        break;
    }
}

} // namespace kro
