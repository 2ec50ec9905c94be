// The statistics one randomisation trial needs: the quartiles, the median and
// the coefficient of dispersion of each parameter in each period. The valid
// values of every parameter are sorted once per run; a trial only marks which
// years belong to which period and picks the order statistics by rank. The
// results equal what ListPercentiles and CircularPercentiles give.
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

    // The number of years marked in each period by the current trial; with
    // them a column without missing values needs no counting pass.
    void SetMarkedCounts(int preMarked, int postMarked);

    // Statistics of parameter c in both periods (result[0] pre-impact, result[1]
    // post-impact). periodMask[k] holds the period bits of table row k + 1;
    // periodYears[t] is the number of years of period t (0: an empty period).
    void Statistics(int c, const std::uint8_t* periodMask, const int periodYears[2], CentralStatistics result[2]);

private:
    struct Column {
        int first = 0; // offset of the column's entries
        int count = 0; // valid values
        int afterQ3 = 0; // first entry above 275 (dates)
        int fromDay92 = 0; // first entry at or above 92 (dates)
        bool isDate = false;
    };

    struct PeriodPick {
        int period = 0;
        int shift = 0; // bit of the period in a year's mask
        int dominant = 1; // dominant quarter 0..3 of dates (1: no shift)
        int wanted[6] = {}; // sorted positions to record, ascending
        int wantedCount = 0;
        int next = 0;
        int position = 0;
        float* picked = nullptr;
    };

    void PickOrderStatistics(const Column& column, const std::uint8_t* periodMask, int start, PeriodPick* picks,
                             int pickCount);

    float missing_;
    int yearCount_;
    int marked_[2] = {0, 0};
    std::array<Column, ParameterCount + 1> columns_{};
    std::vector<float> values_; // per column, ascending
    std::vector<int> rows_; // table row (0-based) of each value
    std::vector<std::uint8_t> quarter_; // quarter 0..3 of each date
    std::array<std::vector<float>, 2> picked_; // per period: order statistics at their sorted positions
};

} // namespace kro
