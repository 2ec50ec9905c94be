// The statistics one randomisation trial needs: the quartiles, the median and
// the coefficient of dispersion of each parameter in each period. The valid
// values of every parameter are sorted once per run. For a batch of up to 64
// trials, a column's period members are gathered one bit per trial and
// transposed into bit words in the column's sorted order, one set per trial;
// the order statistics are then picked by rank. The results equal what
// ListPercentiles and CircularPercentiles give.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stats/AnnualTable.h"
#include "stats/BitWords.h"
#include "stats/Quantiles.h"
#include "stats/TrialBatch.h"

namespace kro {

struct CentralStatistics {
    float P25 = 0.0f;
    float P50 = 0.0f;
    float P75 = 0.0f;
    float Dispersion = 0.0f;
};

// Statistics of one trial: [0] pre-impact period, [1] post-impact period.
using TrialPeriods = std::array<CentralStatistics, 2>;

class TrialColumns {
public:
    // How the r-th member of a period is found among a column's entries.
    enum class Selection {
        ByteCounts, // from the running counts of set bits by byte: any 64-bit processor
        BitDeposit, // by the processor's bit-deposit instruction, which must have it
    };

    // Rows 1..yearCount of values; dates are reduced to days 1..366. The bit
    // deposit is used where the processor does it quickly; the results are
    // the same either way.
    TrialColumns(const AnnualValueTable& values, int yearCount, float missing,
                 Selection selection = HasFastBitDeposit() ? Selection::BitDeposit : Selection::ByteCounts);

    // Statistics of parameter c in both periods of every trial of the batch,
    // into results[0..batch.Trials-1]. A period of no years gives 0.0 for an
    // ordinary parameter and missing values for a date.
    void Statistics(int c, const TrialBatch& batch, TrialPeriods* results);

    static constexpr int MaxWords = (MaxYears + 63) / 64;

private:
    struct Column {
        int first = 0; // offset of the column's entries
        int count = 0; // valid values
        int afterQ1 = 0; // first entry above 91 (dates)
        int afterQ2 = 0; // first entry above 183 (dates)
        int afterQ3 = 0; // first entry above 275 (dates)
        int fromDay92 = 0; // first entry at or above 92 (dates)
        bool isDate = false;
    };

    // Per trial, MaxWords bit words over the column's entries in sorted order.
    using TrialMembers = std::array<std::uint64_t, TrialBatch::MaxTrials * MaxWords>;

    // Words is the number of bit words a trial's members take: 1, 2 or
    // MaxWords (the words past the column's entries are zero).
    template <int Words>
    void GatherMembers(const Column& column, const std::vector<std::uint64_t>& rowMembers, TrialMembers& members) const;
    template <int Words, Selection By>
    void BatchStatistics(const Column& column, const TrialBatch& batch, TrialPeriods* results);
    template <class Ranks>
    CentralStatistics PeriodStatistics(const Column& column, const Ranks& ranks) const;
    template <class Ranks>
    CentralStatistics DateStatistics(const Column& column, const Ranks& ranks, int m) const;

    float missing_;
    Selection selection_;
    std::array<Column, ParameterCount + 1> columns_{};
    std::vector<float> values_; // per column, ascending
    std::vector<std::uint16_t> rows_; // table row (0-based) of each value
    std::vector<std::array<QuantilePosition, 3>> positions_; // by member count: quartiles and median
    std::array<TrialMembers, 2> members_{}; // per period
};

} // namespace kro
