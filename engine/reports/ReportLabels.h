// Names and order of the reported parameters: the 20-character labels, the
// 10-character short labels of the annual tables, and the fixed blocks in
// which every report file lists the parameters (months in water-year order).
#pragma once

#include <array>
#include <string_view>

namespace kro {

// Label of parameter 1..90 (0: the year column), exactly 20 characters.
std::string_view ReportLabel(int parameter);

// Short label of parameter 1..90 (0: the year column), exactly 10 characters.
std::string_view ShortLabel(int parameter);

enum class ReportBlock {
    Group1, // the 12 months
    Group2, // extreme magnitudes and base flow
    Group3, // dates of the extremes
    Group4, // pulses
    Group5, // rates and reversals
    EfcLowFlows, // the 12 EFC monthly low flows
    EfcFirstSeason, // 47..68
    EfcSecondSeason, // 69..90
};

constexpr std::array<ReportBlock, 8> AllReportBlocks{
    ReportBlock::Group1, ReportBlock::Group2,      ReportBlock::Group3,         ReportBlock::Group4,
    ReportBlock::Group5, ReportBlock::EfcLowFlows, ReportBlock::EfcFirstSeason, ReportBlock::EfcSecondSeason};

struct BlockParameters {
    int Count = 0;
    std::array<int, 22> Parameters{};
};

// Calendar month (1..12) of the first day of the water year.
int FirstMonthOfWaterYear(float waterYearBeginDay);

// Parameter number at output position k (1..12) of the month block, for a
// water year whose first month is firstMonth.
int RotatedMonthParameter(int position, int firstMonth);

// The parameters of one block, in report order.
BlockParameters ParametersOfBlock(ReportBlock block, int firstMonth);

// The columns of the annual tables (annual summaries, box-and-whisker):
// Groups 1 to 5 without parameter 19, the EFC low flows, 47..68 and, with a
// second season, 69..90. Returns the count (67 or 89).
int AnnualColumnParameters(int firstMonth, bool secondSeason, std::array<int, 90>& columns);

} // namespace kro
