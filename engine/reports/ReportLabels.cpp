// The report label tables and the block order of the report files.
#include "reports/ReportLabels.h"

#include "stats/WaterYearDays.h"

namespace kro {

namespace {

// Indexed by parameter number. Entry 0 heads the year column, and 1..12 are the months from
// October to September, so month parameter 1 is October. 13..34 are the pulse, rate and extreme
// parameters and 35..46 the EFC monthly low flows. Every entry is exactly 20 characters. The two
// season blocks repeat the same names, with a few spelt differently in the second.
constexpr std::array<std::string_view, 91> Labels{
    "                Year", "October             ", "November            ", "December            ",
    "January             ", "February            ", "March               ", "April               ",
    "May                 ", "June                ", "July                ", "August              ",
    "September           ", "Low pulse count     ", "High pulse count    ", "Low pulse duration  ",
    "High pulse duration ", "Fall rate           ", "Rise rate           ", "Number of falls     ",
    "Number of reversals ", "1-day minimum       ", "Date of minimum     ", "1-day maximum       ",
    "Date of maximum     ", "3-day minimum       ", "7-day minimum       ", "30-day minimum      ",
    "90-day minimum      ", "3-day maximum       ", "7-day maximum       ", "30-day maximum      ",
    "90-day maximum      ", "Number of zero days ", "Base flow index     ", "October   Low Flow  ",
    "November  Low Flow  ", "December  Low Flow  ", "January   Low Flow  ", "February  Low Flow  ",
    "March     Low Flow  ", "April     Low Flow  ", "May       Low Flow  ", "June      Low Flow  ",
    "July      Low Flow  ", "August    Low Flow  ", "September Low Flow  ",
    // 47..68: first season
    "Extreme low peak    ", "Extreme low duration", "Extreme low timing  ", "Extreme low freq.   ",
    "High flow peak      ", "High flow duration  ", "High flow timing    ", "High flow frequency ",
    "High flow rise rate ", "High flow fall rate ", "Small Flood peak    ", "Small Flood duration",
    "Small Flood timing  ", "Small Flood freq.   ", "Small Flood riserate", "Small Flood fallrate",
    "Large flood peak    ", "Large flood duration", "Large flood timing  ", "Large flood freq.   ",
    "Large flood riserate", "Large flood fallrate",
    // 69..90: second season
    "Extreme low peak    ", "Extreme low duration", "Extreme low timing  ", "Extreme low freq.   ",
    "High flow peak      ", "High flow duration  ", "High flow timing    ", "High flow frequency ",
    "High flow rise rate ", "High flow fall rate ", "Small Flood peak    ", "Small Flood duration",
    "Small Flood timing  ", "Small Flood  freq.  ", "Small Flood riserate", "Small Flood fallrate",
    "Large flood peak    ", "Large flood dur.    ", "Large flood timing  ", "Large flood freq.   ",
    "Large flood riserate", "Large flood fallrate"};

// Same indexing as Labels, each entry exactly 10 characters. The season blocks are told apart by
// the digit 1 or 2 after the prefix.
constexpr std::array<std::string_view, 91> ShortLabels{
    "   Year   ", "October   ", "November  ", "December  ", "January   ", "February  ", "March     ", "April     ",
    "May       ", "June      ", "July      ", "August    ", "September ", "Lo pulse #", "Hi pulse #", "Lo pulse L",
    "Hi pulse L", "Fall rate ", "Rise rate ", "Fall #    ", "Reversals ", "1-day min ", "Date min  ", "1-day max ",
    "Date max  ", "3-day min ", "7-day min ", "30-day min", "90-day min", "3-day max ", "7-day max ", "30-day max",
    "90-day max", "Zero days ", "Base flow ", "Oct lowf  ", "Nov lowf  ", "Dec lowf  ", "Jan lowf  ", "Feb lowf  ",
    "Mar  lowf ", "Apr  lowf ", "May lowf  ", "June lowf ", "July lowf ", "Aug lowf  ", "Sept lowf ", "Xlow1 peak",
    "Xlow1 dur ", "Xlow1 time", "Xlow1 freq", "High1 peak", "High1 dur ", "High1 time", "High1 freq", "High1 rise",
    "High1 fall", "Sfld1 peak", "Sfld1 dur ", "Sfld1 time", "Sfld1 freq", "Sfld1 rise", "Sfld1 fall", "Lfld1 peak",
    "Lfld1 dur ", "Lfld1 time", "Lfld1 freq", "Lfld1 rise", "Lfld1 fall", "Xlow2 peak", "Xlow2 dur ", "Xlow2 time",
    "Xlow2 freq", "High2 peak", "High2 dur ", "High2 time", "High2 freq", "High2 Rise", "High2 fall", "Sfld2 peak",
    "Sfld2 dur ", "Sfld2 time", "Sfld2 freq", "Sfld2 rise", "Sfld2 fall", "Lfld2 peak", "Lfld2 dur ", "Lfld2 time",
    "Lfld2 freq", "Lfld2 rise", "Lfld2 fall"};

BlockParameters Fixed(std::initializer_list<int> parameters) {
    BlockParameters block;
    // Copies the list in the given order. The lists passed here have at most 12 entries, within
    // the 22 slots.
    for (int parameter : parameters) block.Parameters[block.Count++] = parameter;
    return block;
}

BlockParameters Range(int first, int last) {
    BlockParameters block;
    // Both ends are inclusive. 47..68 and 69..90 each give 22 parameters, filling the array
    // exactly.
    for (int parameter = first; parameter <= last; ++parameter) block.Parameters[block.Count++] = parameter;
    return block;
}

BlockParameters Months(int firstMonth, int offset) {
    BlockParameters block;
    // With offset 0 the block is the monthly parameters 1..12. With offset 34 it is the EFC low
    // flows 35..46, rotated the same way.
    for (int k = 1; k <= 12; ++k) block.Parameters[block.Count++] = RotatedMonthParameter(k, firstMonth) + offset;
    return block;
}

} // namespace

// std::array::at throws std::out_of_range for any parameter outside 0..90.
std::string_view ReportLabel(int parameter) { return Labels.at(parameter); }

std::string_view ShortLabel(int parameter) { return ShortLabels.at(parameter); }

// A fractional begin day is truncated before its month is looked up.
int FirstMonthOfWaterYear(float waterYearBeginDay) { return MonthOfDayOfYear(static_cast<int>(waterYearBeginDay)); }

int RotatedMonthParameter(int position, int firstMonth) {
    // Example: firstMonth 10 and position 1 give (1+10-10)%12 = 1, so October comes first.
    // firstMonth 1 and position 1 give -8%12 = -8 under C++ truncation, then +12 = 4, which is
    // January. A remainder of 0, such as position 12 with firstMonth 10, becomes 12.
    int r = (position + firstMonth - 10) % 12;
    if (r <= 0) r += 12;
    return r;
}

BlockParameters ParametersOfBlock(ReportBlock block, int firstMonth) {
    // Every enumerator has a case. The empty block after the switch, with Count 0, is returned
    // only for a value outside the enum.
    switch (block) {
    case ReportBlock::Group1: return Months(firstMonth, 0);
    // Minima 1, 3, 7, 30 and 90 days (21, 25..28), then the maxima (23, 29..32), then zero days
    // (33) and base flow (34).
    case ReportBlock::Group2: return Fixed({21, 25, 26, 27, 28, 23, 29, 30, 31, 32, 33, 34});
    case ReportBlock::Group3: return Fixed({22, 24});
    // Order: low pulse count, low pulse duration, high pulse count, high pulse duration.
    case ReportBlock::Group4: return Fixed({13, 15, 14, 16});
    // Rise rate, fall rate, then reversals. Parameter 19, the number of falls, is in no block and
    // so never appears in any report built from these blocks.
    case ReportBlock::Group5: return Fixed({18, 17, 20});
    case ReportBlock::EfcLowFlows: return Months(firstMonth, 34);
    case ReportBlock::EfcFirstSeason: return Range(47, 68);
    case ReportBlock::EfcSecondSeason: return Range(69, 90);
    }
    return {};
}

int AnnualColumnParameters(int firstMonth, bool secondSeason, std::array<int, 90>& columns) {
    // Blocks are taken in AllReportBlocks order. The sizes are 12+12+2+4+3+12+22 = 67, plus 22
    // with a second season for 89, so the 90 slots are never filled.
    int count = 0;
    for (ReportBlock block : AllReportBlocks) {
        if (block == ReportBlock::EfcSecondSeason && !secondSeason) continue;
        const BlockParameters parameters = ParametersOfBlock(block, firstMonth);
        for (int i = 0; i < parameters.Count; ++i) columns[count++] = parameters.Parameters[i];
    }
    return count;
}

} // namespace kro
