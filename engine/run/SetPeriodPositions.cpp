// Period positions: the five year keys become positions in the selected years,
// and the period counts and day bounds follow. The post-impact period always
// occupies the positions right after the pre-impact one.
#include <algorithm>

#include "run/RecordPreparation.h"

namespace kro {

namespace {

// Makes the post-impact years the positions after the pre-impact ones when the
// two periods share a year (impact year = last year, or pre-impact end = impact
// year): the shared year is copied to the next free position with its label.
void SeparateSharedYears(RunContext& context) {
    RunSettings& s = context.settings;
    DailyRecord& record = context.record;
    const int firstTarget = record.PreYearCount + 1;
    if (s.PostImpactBeginYear >= firstTarget) return;

    for (int offset = record.PostYearCount - 1; offset >= 0; --offset) {
        const int from = s.PostImpactBeginYear + offset;
        const int to = firstTarget + offset;
        record.YearLabels[static_cast<std::size_t>(to)] = record.YearLabels[static_cast<std::size_t>(from)];
        const auto fromDay = static_cast<std::ptrdiff_t>((from - 1) * DaysPerYear + 1);
        const auto toDay = static_cast<std::ptrdiff_t>((to - 1) * DaysPerYear + 1);
        std::copy_n(record.DailyFlows.begin() + fromDay, DaysPerYear, record.DailyFlows.begin() + toDay);
        std::copy_n(record.Interpolated.begin() + fromDay, DaysPerYear, record.Interpolated.begin() + toDay);
    }
    s.PostImpactBeginYear = firstTarget;
    s.PostImpactEndYear = firstTarget + record.PostYearCount - 1;
}

} // namespace

int YearPosition(const DailyRecord& record, int label) {
    for (int k = 1; k <= record.YearCount; ++k)
        if (record.YearLabels[static_cast<std::size_t>(k)] >= label) return k;
    return record.YearCount;
}

void SetPeriodPositions(RunContext& context) {
    RunSettings& s = context.settings;
    DailyRecord& record = context.record;

    if (s.PreImpactBeginYear == 0 && s.PostImpactEndYear == 0) {
        s.PreImpactBeginYear = 1;
        s.PostImpactEndYear = record.YearCount;
    } else {
        s.PreImpactBeginYear = YearPosition(record, s.PreImpactBeginYear);
        s.PostImpactEndYear = YearPosition(record, s.PostImpactEndYear);
    }

    if (s.TwoPeriodAnalysisFlag) record.ImpactPosition = YearPosition(record, s.ImpactYear);

    if (s.PreImpactEndYear == 0)
        s.PreImpactEndYear = s.TwoPeriodAnalysisFlag ? record.ImpactPosition - 1 : record.YearCount;
    else
        s.PreImpactEndYear = YearPosition(record, s.PreImpactEndYear);

    record.PreYearCount = s.PreImpactEndYear - s.PreImpactBeginYear + 1;
    record.PostYearCount = 0;

    if (s.TwoPeriodAnalysisFlag) {
        s.PostImpactBeginYear =
            s.PostImpactBeginYear == 0 ? record.ImpactPosition : YearPosition(record, s.PostImpactBeginYear);
        record.PostYearCount = s.PostImpactEndYear - s.PostImpactBeginYear + 1;
    }

    const int yearsRead = record.YearCount;
    record.YearCount = record.PreYearCount + record.PostYearCount;

    if (s.TwoPeriodAnalysisFlag && record.PostYearCount > 0 && record.YearCount > yearsRead &&
        record.YearCount <= MaxYears) {
        SeparateSharedYears(context);
        record.DayCount = DaysPerYear * record.YearCount;
        FlagValidDays(context);
    }

    record.PreFirstDay = DaysPerYear * s.PreImpactBeginYear - (DaysPerYear - 1);
    record.PreLastDay = DaysPerYear * (s.PreImpactEndYear - s.PreImpactBeginYear + 1);
    if (s.TwoPeriodAnalysisFlag) {
        record.PostFirstDay = DaysPerYear * (s.PostImpactBeginYear - s.PreImpactBeginYear);
        record.PostLastDay = DaysPerYear * (s.PostImpactEndYear - s.PreImpactBeginYear + 1);
    } else {
        record.PostFirstDay = record.PreLastDay;
        record.PostLastDay = record.PreLastDay;
    }
}

} // namespace kro
