// From the options dialog's page and choices to a graph kind and parameter.
#include "results/TGraphRequest.h"

// Reads only Category, TwoPeriod, RvaBoundaries, Parameter and ShowEfcs, not the request's own
// Kind; an annual two-period request with RVA boundaries and Parameter 40 still gets the variance
// graph, since 40 is past the first 33 parameters.
int GraphKindFor(const TGraphRequest& request) {
    switch (request.Category) {
    case KroGraphCategory::Annual:
        if (!request.TwoPeriod) return KroOnePeriodGraph;
        // EFC parameters have no RVA categories.
        return request.RvaBoundaries && request.Parameter < KroRvaParameterCount ? KroTwoPeriodRvaGraph
                                                                                 : KroTwoPeriodVarianceGraph;
    case KroGraphCategory::HydrologicAlteration: return KroHydrologicAlterationGraph;
    case KroGraphCategory::MonthlyFlows: return KroMonthlyAveragesGraph;
    case KroGraphCategory::DailyData: return request.ShowEfcs ? KroAllEfcsGraph : KroAllDataGraph;
    case KroGraphCategory::FlowDurationCurves: return KroFlowDurationGraph;
    }
    return KroMonthlyAveragesGraph;
}

// Pages sit in fixed blocks: monthly flows from 0, minimum 12, maximum 17, other 22, EFC monthly
// lows 33. On a season page event 0 starts at 45, and each later event takes six slots from 49;
// the second season lies 22 further. Small floods' rise rate is 49 + 6 + 4 = 59, or 81 in the
// second season.
int AnnualParameterIndex(KroAnnualPage page, int item, KroEfcEvent event, KroEfcMetric metric) {
    const int m = static_cast<int>(metric);
    const int e = static_cast<int>(event);
    const int season = e == 0 ? 45 + m : 49 + 6 * (e - 1) + m;
    switch (page) {
    case KroAnnualPage::MonthlyFlows: return item;
    case KroAnnualPage::MinimumFlows: return 12 + item;
    case KroAnnualPage::MaximumFlows: return 17 + item;
    case KroAnnualPage::Other: return 22 + item;
    case KroAnnualPage::EfcMonthlyLowFlows: return 33 + item;
    case KroAnnualPage::EfcFirstSeason: return season;
    case KroAnnualPage::EfcSecondSeason: return season + 22;
    }
    return 0;
}

// The second-season prefix is returned whatever twoSeasons says; the first-season one only when it
// is true.
QString SeasonPrefixFor(KroAnnualPage page, bool twoSeasons) {
    if (twoSeasons && page == KroAnnualPage::EfcFirstSeason) return QStringLiteral("First Season ");
    if (page == KroAnnualPage::EfcSecondSeason) return QStringLiteral("Second Season ");
    return QStringLiteral(" ");
}
