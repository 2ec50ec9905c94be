// The statistics one randomisation trial needs: the quartiles, the median and
// the coefficient of dispersion of each parameter in each period. The valid
// values of every parameter are sorted once per run; a trial turns its period
// membership into bit words in each column's sorted order and picks the order
// statistics by rank with bit counts. The results equal what ListPercentiles
// and CircularPercentiles give.
#pragma once

#include <cstdint>
#include <vector>

#include "stats/AnnualTable.h"

namespace kro {

struct CentralStatistics {
    float P25 = 0.0f;
    float P50 = 0.0f;
    float P75 = 0.0f;
    float Dispersion = 0.0f;
};

// Bits of a year's period mask.
constexpr std::uint8_t InPrePeriod = 1;
constexpr std::uint8_t InPostPeriod = 2;

class TrialColumns {
public:
    // Rows 1..yearCount of values; dates are reduced to days 1..366.
    TrialColumns(const std::array<ParameterRow, MaxYears + 2>& values, int yearCount, float missing);

    // Statistics of parameter c in both periods (result[0] pre-impact, result[1]
    // post-impact). periodMask[k] holds the period bits of table row k + 1;
    // periodYears[t] is the number of years of period t (0: an empty period).
    void Statistics(int c, const std::uint8_t* periodMask, const int periodYears[2], CentralStatistics result[2]);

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

    // The members of one period among a column's entries, in sorted order.
    struct Members {
        std::uint64_t bits[MaxWords] = {};
        int count = 0;
    };

    void MarkMembers(const Column& column, const std::uint8_t* periodMask, Members members[2]) const;
    void PickPeriod(const Column& column, const Members& members, int dominant, float* picked, int m) const;

    float missing_;
    std::array<Column, ParameterCount + 1> columns_{};
    std::vector<float> values_; // per column, ascending
    std::vector<std::uint16_t> rows_; // table row (0-based) of each value
    std::array<std::vector<float>, 2> picked_; // per period: order statistics at their sorted positions
};

} // namespace kro
