// Year fitting, water days and season days; see KroRunRules.h.
#include "projects/KroRunRules.h"

#include "core/KroDayCalendar.h"

#include <algorithm>

namespace {

void RaiseTo(int& year, int first) { year = std::max(year, first); }
void LowerTo(int& year, int last) { year = std::min(year, last); }

} // namespace

// Each branch clamps only the years of its own kind, in place, so the caller's settings change
// too.
KroParameterYears KroFitYearsToData(KroAnalysisYears& y, int analysisType, bool twoDataFiles, int preImpactFile,
                                    const KroDataYearRange& data) {
    KroParameterYears keys;
    if (twoDataFiles) {
        // Only preImpactFile 2 makes the second file the pre-impact one, and any other value means
        // the first.
        const bool firstIsPre = preImpactFile != 2;
        RaiseTo(y.TwoHDFPreImpactBeginYear, firstIsPre ? data.First1 : data.First2);
        LowerTo(y.TwoHDFPreImpactEndYear, firstIsPre ? data.Last1 : data.Last2);
        RaiseTo(y.TwoHDFPostImpactBeginYear, firstIsPre ? data.First2 : data.First1);
        LowerTo(y.TwoHDFPostImpactEndYear, firstIsPre ? data.Last2 : data.Last1);
        // Post-impact keys move by the second-record offset, and the impact year is one before the
        // shifted post-impact begin. For example, a begin of 1960 with an offset of 400 gives 2360
        // and an impact year of 2359.
        keys.ImpactYear = y.TwoHDFPostImpactBeginYear + KroSecondRecordYearOffset - 1;
        keys.PreImpactBeginYear = y.TwoHDFPreImpactBeginYear;
        keys.PreImpactEndYear = y.TwoHDFPreImpactEndYear;
        keys.PostImpactBeginYear = y.TwoHDFPostImpactBeginYear + KroSecondRecordYearOffset;
        keys.PostImpactEndYear = y.TwoHDFPostImpactEndYear + KroSecondRecordYearOffset;
    } else if (analysisType == KroTwoPeriodAnalysis) {
        // Only the outer years are clamped. The impact split years TwoPeriodEndYear1 and
        // TwoPeriodBeginYear2 pass through unchanged.
        RaiseTo(y.TwoPeriodBeginYear1, data.First1);
        LowerTo(y.TwoPeriodEndYear2, data.Last1);
        keys.ImpactYear = y.TwoPeriodImpactYear;
        keys.PreImpactBeginYear = y.TwoPeriodBeginYear1;
        keys.PreImpactEndYear = y.TwoPeriodEndYear1;
        keys.PostImpactBeginYear = y.TwoPeriodBeginYear2;
        keys.PostImpactEndYear = y.TwoPeriodEndYear2;
    } else {
        RaiseTo(y.SinglePeriodBeginYear, data.First1);
        LowerTo(y.SinglePeriodEndYear, data.Last1);
        keys.PreImpactBeginYear = y.SinglePeriodBeginYear;
        keys.PreImpactEndYear = y.SinglePeriodEndYear;
    }
    return keys;
}

int KroJulianDayOf(KroDateTime date) {
    // The null date maps to 0, which KroWaterYearDay turns back into "no day".
    if (date == KroNullDate) return 0;
    return JulianDay(date);
}

KroRunDays KroResolveRunDays(const KroAnalysisSettings& s, int waterYearBeginDay, int kroDaysDiff) {
    KroRunDays days;
    if (s.LimitAnalysis) {
        // Limit days are converted to water-year days, while the season days below stay calendar
        // Julian days.
        days.LimitBeginWaterDay = KroWaterYearDay(KroJulianDayOf(s.LimitAnalysisStartDay), kroDaysDiff);
        days.LimitEndWaterDay = KroWaterYearDay(KroJulianDayOf(s.LimitAnalysisEndDay), kroDaysDiff);
    }
    if (s.UseTwoSeasons) {
        days.SeasonOneBeginDay = KroJulianDayOf(s.Season1StartDay);
        days.SeasonOneEndDay = KroJulianDayOf(s.Season1EndDay);
        days.SeasonTwoBeginDay = KroJulianDayOf(s.Season2StartDay);
        days.SeasonTwoEndDay = KroJulianDayOf(s.Season2EndDay);
    } else {
        days.SeasonOneBeginDay = waterYearBeginDay;
        // The default season wraps round the year. For example, begin 275 ends at 274, and begin 1
        // ends at 366. Season two keeps its 0..0 defaults.
        days.SeasonOneEndDay = waterYearBeginDay == 1 ? 366 : waterYearBeginDay - 1;
    }
    return days;
}

int KroWaterYearDay(int julianDay, int kroDaysDiff) {
    if (julianDay <= 0) return 0;
    // C++ % keeps the sign of the dividend, so a negative remainder is lifted by 366. For example,
    // Julian 280 with diff 274 gives 5 and then day 6. Julian 10 gives -265, then 101, then day
    // 102.
    int day = (julianDay - kroDaysDiff - 1) % 366;
    if (day < 0) day += 366;
    return day + 1;
}
