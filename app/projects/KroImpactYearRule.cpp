// The impact year and the period years it decides.
#include "projects/KroImpactYearRule.h"

// Only the two inner years change, and TwoPeriodBeginYear1 and TwoPeriodEndYear2 are left as they
// were. For example, impact 1950 gives a pre-impact end of 1949 and a post-impact begin of 1950.
void KroSetImpactYear(KroAnalysisYears& years, int impactYear) {
    years.TwoPeriodImpactYear = impactYear;
    years.TwoPeriodEndYear1 = impactYear - 1;
    years.TwoPeriodBeginYear2 = impactYear;
}

// The candidates are folded in a fixed order: the impact year, then preEndYear + 1, then
// postBeginYear. The last one given wins, and any mismatch with an earlier one sets Conflict. For
// example, impact 1950 and preEnd 1950 give 1951 against 1950, so Conflict is set and ImpactYear
// is 1951.
KroImpactYearChoice KroImpactYearOf(std::optional<int> impactYear, std::optional<int> preEndYear,
                                    std::optional<int> postBeginYear) {
    KroImpactYearChoice choice{impactYear};
    const auto agree = [&](std::optional<int> candidate) {
        if (!candidate) return;
        if (choice.ImpactYear && *choice.ImpactYear != *candidate) choice.Conflict = true;
        choice.ImpactYear = candidate;
    };
    agree(preEndYear ? std::optional<int>(*preEndYear + 1) : std::nullopt);
    agree(postBeginYear);
    return choice;
}

KroAnalysisYears KroDefaultYears(int firstYear, int lastYear) {
    KroAnalysisYears years;
    years.SinglePeriodBeginYear = firstYear;
    years.SinglePeriodEndYear = lastYear;
    years.TwoPeriodBeginYear1 = firstYear;
    years.TwoPeriodEndYear2 = lastYear;
    // Integer division rounds the middle down. For example, 1900..2005 gives 3905 / 2 = 1952.
    KroSetImpactYear(years, (firstYear + lastYear) / 2);
    return years;
}
