// What a graph shows, as the graph options dialog fills it: the kind, the
// annual parameter and the options of each kind; and the rules that turn the
// dialog's page and choices into a kind and a parameter index.
#pragma once

#include <QString>

#include <array>
#include <vector>

// The options dialog's pages.
enum class KroGraphCategory {
    Annual = 0,
    HydrologicAlteration = 1,
    MonthlyFlows = 2,
    DailyData = 3,
    FlowDurationCurves = 4
};

// The graph kinds, one template each.
enum KroGraphKind : int {
    KroMonthlyAveragesGraph = 0,
    KroAllEfcsGraph = 1,
    KroAllDataGraph = 2,
    KroTwoPeriodVarianceGraph = 3,
    KroTwoPeriodRvaGraph = 4,
    KroOnePeriodGraph = 5,
    KroHydrologicAlterationGraph = 6,
    KroFlowDurationGraph = 7,
};

// The annual parameters (index 0 to 88 of an annual row).
inline constexpr int KroAnnualParameterCount = 89;
// Parameters of groups 1 to 5 (monthly flows to reversals); the EFC parameters follow.
inline constexpr int KroRvaParameterCount = 33;

struct TGraphRequest {
    int Kind = KroMonthlyAveragesGraph;
    KroGraphCategory Category = KroGraphCategory::MonthlyFlows;
    int Parameter = 0; // annual graphs
    bool NonParametric = true;
    bool TwoPeriod = true;
    QString SeasonPrefix = QStringLiteral(" ");
    bool CentralLine = true;
    bool SpreadLines = false;
    bool RvaBoundaries = false;
    bool AlterationFactors = false;
    bool TrendLine = true;
    bool TrendStatistics = false;
    bool ShowAllFactors = true;
    bool MonthlyRvaBoundaries = false;
    bool ShowEfcs = true;
    // Low flow, high flow, extreme low flow, small flood and large flood minimum peak flow.
    std::array<bool, 5> Thresholds{};
    // One flag per item of the flow duration curve list (FlowDurationCurveItems).
    std::vector<bool> FdcSelection;
};

// The kind a request's page and options give: annual graphs are the RVA
// graph (two periods, RVA boundaries, a parameter of groups 1 to 5), the
// variance graph (other two-period graphs) or the one-period graph.
int GraphKindFor(const TGraphRequest& request);

// The annual pages of the options dialog.
enum class KroAnnualPage {
    MonthlyFlows,
    MinimumFlows,
    MaximumFlows,
    Other,
    EfcMonthlyLowFlows,
    EfcFirstSeason,
    EfcSecondSeason
};
// EFC event types of a season page and their metrics.
enum class KroEfcEvent { ExtremeLowFlows = 0, HighFlowPulses = 1, SmallFloods = 2, LargeFloods = 3 };
enum class KroEfcMetric { Peak = 0, Duration = 1, Timing = 2, Frequency = 3, RiseRate = 4, FallRate = 5 };

// The parameter index of the item chosen on an annual page (item counts from
// 0); on a season page the event type and metric choose it.
int AnnualParameterIndex(KroAnnualPage page, int item, KroEfcEvent event = KroEfcEvent::ExtremeLowFlows,
                         KroEfcMetric metric = KroEfcMetric::Peak);
// "First Season " or "Second Season " on a season page of a two-season
// analysis, otherwise one blank.
QString SeasonPrefixFor(KroAnnualPage page, bool twoSeasons);
