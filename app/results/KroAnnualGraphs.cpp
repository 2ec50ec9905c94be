// The annual graphs: one parameter over the years, with the periods' level
// lines (variance graph), RVA boundaries and alterations (RVA graph) or the
// least-squares trend (one-period graph).
#include "results/KroGraphBuilders.h"

#include "results/KroGraphTitles.h"

#include <algorithm>

namespace {

// A label that is not a whole number gives 0, which callers read as "no year row". For example, "
// 1975 " gives 1975.
int YearOfLabel(const QString& label) { return label.trimmed().toInt(); }

void SetAnnualAxes(const KroGraphInput& input, const KroAnnualLayout& layout, KroGraph& graph) {
    const int parameter = input.Request.Parameter;
    // The title is appended to, not replaced.
    graph.Title.append(AnnualGraphTitle(parameter, input.Results.Ann.Headings, input.Request.SeasonPrefix));
    graph.LeftAxis.Title = AnnualLeftAxisTitle(parameter, input.Context.MetricUnits);
    graph.BottomAxis.Title = QStringLiteral("Year");
    graph.BottomAxis.Kind = layout.UsesPositions() ? KroAxisKind::Position : KroAxisKind::Year;
}

void AddPeriodSeries(const KroGraphInput& input, const KroAnnualLayout& layout, KroGraph& graph) {
    // Both series are filled over the same slots. Each shows points only for the years of its own
    // period and gaps for the rest.
    KroGraphSeries& pre = graph.AddSeries(QStringLiteral("srsPreImpactFlows"), layout.PeriodTitle(false));
    layout.FillAnnualSeries(pre, layout.Pre(), input.Request.Parameter);
    KroGraphSeries& post = graph.AddSeries(QStringLiteral("srsPostImpactFlows"), layout.PeriodTitle(true));
    layout.FillAnnualSeries(post, layout.Post(), input.Request.Parameter);
}

// A level line shown with an option; removed when it has no value in either period.
void AddLevelSeries(const KroAnnualLayout& layout, const QString& name, const QString& title, double pre, double post,
                    bool shown, KroGraph& graph) {
    KroGraphSeries& series = graph.AddSeries(name, title);
    // The series is added before its values are known. Both its visibility and its legend entry
    // follow the option.
    series.Active = series.InLegend = shown;
    if (!layout.FillLevelLine(series, pre, post)) graph.RemoveSeries(name);
}

QString AlterationText(const char* caption, double value) {
    // A missing value leaves the caption and a trailing space only, for example "High HA = ".
    return value == MissingFlowValue ? QLatin1String(caption) + QLatin1Char(' ')
                                     : QLatin1String(caption) + QLatin1Char(' ') + GraphNumberText(value);
}

} // namespace

KroGraphInput::KroGraphInput(const TKroAnalysisResults& results, const KroGraphContext& context,
                             const TGraphRequest& request)
    : Results(results), Context(context), Request(request) {
    const KroResultsLoadContext& load = results.Context();
    TwoFile = load.IsTwoFileProject;
    Parametric = load.Parametric;
    TwoPeriod = load.TwoPeriod;
    // Rows without a numeric label are skipped. The first numeric row gives FirstRecordYear and
    // the last one gives LastRecordYear, in report order. Both stay 0 when no row has a year.
    for (const TsANNYear& row : results.Ann.Years) {
        const int year = YearOfLabel(row.Label);
        if (year == 0) continue;
        if (FirstRecordYear == 0) FirstRecordYear = year;
        LastRecordYear = year;
    }
}

KroAnnualLayout::KroAnnualLayout(const KroGraphInput& input) : input_(input), twoFile_(input.TwoFile) {
    const KroGraphContext& context = input.Context;
    const KroResultsLoadContext& load = input.Results.Context();
    pre_ = {context.PreFirstYear, context.PreLastYear};
    post_ = {context.PostFirstYear, context.PostLastYear};
    // In a two-file layout the post years are moved into report years by
    // KroSecondRecordYearOffset. When the context gives no pre years, both periods come from the
    // load context instead. A one-file layout without pre years takes the whole record as its pre
    // period.
    if (twoFile_) {
        post_ = {post_.First + KroSecondRecordYearOffset, post_.Last + KroSecondRecordYearOffset};
        if (context.PreFirstYear == 0) {
            pre_ = {load.PreBeginYear, load.PreEndYear};
            post_ = {load.ShiftedPostBeginYear, load.ShiftedPostEndYear};
        }
    } else if (pre_.First == 0) {
        pre_ = {input.FirstRecordYear, input.LastRecordYear};
    }
    for (const TsANNYear& row : input.Results.Ann.Years) {
        const int year = YearOfLabel(row.Label);
        // For a year that occurs twice, the later row wins.
        if (year != 0) rows_[year] = &row;
    }
}

// In a one-file layout x is the year itself. A two-file layout numbers the years consecutively.
// For example, with pre 1950–1959, 1955 gives 6, post_.First gives 10+0+1 = 11, and post_.First+2
// gives 13.
double KroAnnualLayout::X(int reportYear) const {
    if (!twoFile_) return reportYear;
    if (reportYear < post_.First) return reportYear - pre_.First + 1;
    return (pre_.Last - pre_.First + 1) + (reportYear - post_.First) + 1;
}

std::vector<KroAnnualLayout::Slot> KroAnnualLayout::SlotsFor(const KroPeriodYears& period) const {
    std::vector<Slot> positions;
    if (!twoFile_) {
        // The year > 0 test yields no slots when no record year was found.
        for (int year = input_.FirstRecordYear; year <= input_.LastRecordYear && year > 0; ++year)
            positions.push_back({year, X(year), QString::number(year)});
        return positions;
    }
    // Pre years always get slots. Post years get slots only when the period asked for starts at
    // post_.First. Their labels have the offset taken back off.
    for (int year = pre_.First; year <= pre_.Last; ++year) positions.push_back({year, X(year), QString::number(year)});
    if (period.First == post_.First)
        for (int year = post_.First; year <= post_.Last; ++year)
            positions.push_back({year, X(year), QString::number(year - KroSecondRecordYearOffset)});
    return positions;
}

void KroAnnualLayout::FillAnnualSeries(KroGraphSeries& series, const KroPeriodYears& period, int parameter) const {
    // A parameter outside the annual range gives gaps in every slot.
    const bool known = parameter >= 0 && parameter < KroAnnualParameterCount;
    for (const Slot& slot : SlotsFor(period)) {
        const auto row = rows_.find(slot.ReportYear);
        const double value = known && row != rows_.end() ? row->second->Number(parameter) : MissingFlowValue;
        if (period.Contains(slot.ReportYear) && value != MissingFlowValue)
            series.AddPoint(slot.X, value, slot.Label);
        else
            series.AddGap(slot.X, slot.Label);
    }
}

bool KroAnnualLayout::FillLevelLine(KroGraphSeries& series, double preValue, double postValue) const {
    // false only when both values are missing. A single missing value draws that side as gap
    // points.
    if (preValue == MissingFlowValue && postValue == MissingFlowValue) return false;
    const auto segment = [&series](double first, double last, double value) {
        const double y = value == MissingFlowValue ? KroGraphGap : value;
        series.AddPoint(first, y);
        series.AddPoint(last, y);
    };
    segment(X(pre_.First), X(pre_.Last), preValue);
    // The gap at the midpoint splits the pre and post lines. For example, one-file pre ending 1969
    // and post starting 1970 puts it at x 1969.5.
    series.AddGap((X(pre_.Last) + X(post_.First)) / 2);
    segment(X(post_.First), X(post_.Last), postValue);
    return true;
}

QString KroAnnualLayout::YearSpan(bool post) const {
    const KroPeriodYears years = post ? post_ : pre_;
    // Two-file post years are shown with the offset removed, so the span reads in the second
    // record's own years.
    const int shift = twoFile_ && post ? KroSecondRecordYearOffset : 0;
    return QStringLiteral("(%1-%2)").arg(years.First - shift).arg(years.Last - shift);
}

QString KroAnnualLayout::PeriodTitle(bool post) const {
    if (twoFile_) {
        const KroResultsLoadContext& load = input_.Results.Context();
        // Two-file titles use the record file names in place of the pre/post captions.
        return (post ? load.PostFileName : load.PreFileName) + u' ' + YearSpan(post);
    }
    return (post ? QStringLiteral("Post-Impact Flows ") : QStringLiteral("Pre-Impact Flows ")) + YearSpan(post);
}

void FillVarianceGraph(const KroGraphInput& input, KroGraph& graph) {
    const KroAnnualLayout layout(input);
    SetAnnualAxes(input, layout, graph);
    AddPeriodSeries(input, layout, graph);
    const TsBAW& baw = input.Results.Baw;
    const int parameter = input.Request.Parameter;
    // Without BAW results or with an out-of-range parameter, every level is missing, so all three
    // level series are removed.
    const bool known = input.Results.BawAvailable && parameter >= 0 && parameter < KroAnnualParameterCount;
    // Box-and-whisker rows: minimum, lower line, centre, upper line, maximum.
    const auto value = [&](const TsBAWBlock& block, int row) {
        return known ? block.Rows[static_cast<size_t>(row)].Number(parameter) : MissingFlowValue;
    };
    const bool parametric = input.Parametric;
    // Rows 3, 2 and 1 give the upper, centre and lower lines. Both spread lines follow the one
    // SpreadLines option.
    AddLevelSeries(layout, QStringLiteral("srsUpperLineFlows"),
                   parametric ? QStringLiteral("+ 1 Standard deviation") : QStringLiteral("75th percentile"),
                   value(baw.Pre, 3), value(baw.Post, 3), input.Request.SpreadLines, graph);
    AddLevelSeries(layout, QStringLiteral("srsMedianFlows"),
                   parametric ? QStringLiteral("Mean") : QStringLiteral("Median"), value(baw.Pre, 2),
                   value(baw.Post, 2), input.Request.CentralLine, graph);
    AddLevelSeries(layout, QStringLiteral("srsLowerLineFlows"),
                   parametric ? QStringLiteral("- 1 Standard deviation") : QStringLiteral("25th percentile"),
                   value(baw.Pre, 1), value(baw.Post, 1), input.Request.SpreadLines, graph);
}

void FillRvaGraph(const KroGraphInput& input, KroGraph& graph) {
    const KroAnnualLayout layout(input);
    SetAnnualAxes(input, layout, graph);
    AddPeriodSeries(input, layout, graph);
    const TsRVA& rva = input.Results.Rva;
    const bool available = input.Results.RvaAvailable;
    const TsRVAItem* item = available ? ItemOfParameter(rva.Groups, input.Request.Parameter) : nullptr;
    const TsRVAAssessItem* assessment =
        available ? ItemOfParameter(rva.AssessmentGroups, input.Request.Parameter) : nullptr;
    // RVA item numbers: 0 pre-impact centre, 4 post-impact centre, 8 low and 9 high boundary.
    const auto number = [item](int i) { return item ? item->Numbers[static_cast<size_t>(i)] : MissingFlowValue; };
    const bool boundaries = input.Request.RvaBoundaries;
    // Each boundary gets the same value in both periods, so it is drawn at one level across the
    // graph. The centre line uses different pre and post numbers.
    AddLevelSeries(layout, QStringLiteral("srsRVAHighBoundary"), QStringLiteral("RVA High Boundary"), number(9),
                   number(9), boundaries, graph);
    AddLevelSeries(layout, QStringLiteral("srsMedianFlows"),
                   input.Parametric ? QStringLiteral("Mean") : QStringLiteral("Median"), number(0), number(4),
                   input.Request.CentralLine, graph);
    AddLevelSeries(layout, QStringLiteral("srsRVALowBoundary"), QStringLiteral("RVA Low Boundary"), number(8),
                   number(8), boundaries, graph);

    // Assessment numbers: expected, observed and alteration of the middle, high and low category.
    const auto alteration = [assessment](int i) {
        return assessment ? assessment->Numbers[static_cast<size_t>(i)] : MissingFlowValue;
    };
    const bool shown = input.Request.AlterationFactors;
    const double middle = alteration(2);
    // Alteration numbers 5, 2 and 8 are the high, middle and low alterations, by the order in the
    // comment above.
    graph.Annotations.push_back({QStringLiteral("atHighHA"), AlterationText("High HA =", alteration(5)), 1, 1, shown});
    // A missing middle value gives "Middle HA =" without the trailing space that AlterationText
    // leaves.
    graph.Annotations.push_back(
        {QStringLiteral("atMedianHA"),
         middle == MissingFlowValue ? QStringLiteral("Middle HA =") : AlterationText("Middle HA =", middle), 1, 5,
         shown});
    graph.Annotations.push_back({QStringLiteral("atLowHA"), AlterationText("Low HA =", alteration(8)), 1, 9, shown});
}

void FillOnePeriodGraph(const KroGraphInput& input, KroGraph& graph) {
    const KroAnnualLayout layout(input);
    SetAnnualAxes(input, layout, graph);
    const KroPeriodYears period = layout.OnePeriod();
    // The series takes the pre span in its title, while its points follow layout.OnePeriod().
    KroGraphSeries& flows =
        graph.AddSeries(QStringLiteral("srsFlowVolume"), QStringLiteral("Flows ") + layout.YearSpan(false));
    layout.FillAnnualSeries(flows, period, input.Request.Parameter);

    const int parameter = input.Request.Parameter;
    const bool known = input.Results.LsqAvailable && parameter >= 0 && parameter < LsqItemCount;
    const TsLSQItem* item = known ? &input.Results.Lsq.Items[static_cast<size_t>(parameter)] : nullptr;
    // Regression numbers: slope, intercept, sigma, correlation, P, F, R squared.
    const double slope = item ? item->Numbers[0] : MissingFlowValue;
    const double intercept = item ? item->Numbers[1] : MissingFlowValue;
    const bool lineKnown = slope != MissingFlowValue && intercept != MissingFlowValue;
    KroGraphSeries& trend =
        graph.AddSeries(QStringLiteral("srsLeastSquaresLine"), QStringLiteral("Least-Squares Trend Line"));
    trend.Active = input.Request.TrendLine;
    // y uses the actual year while x uses its layout position. For example, slope 2 and intercept
    // -3000 give 1000 at 2000. Unknown coefficients put gap points at both ends.
    for (const int year : {period.First, period.Last})
        trend.AddPoint(layout.X(year), lineKnown ? slope * year + intercept : KroGraphGap);

    // The left axis spans both series.
    double low = 0;
    double high = 0;
    bool any = false;
    // Series 0 and 1 are the flows and the trend line, in the order they were added. The trend
    // line widens the range even when it is not shown. If every point is a gap, the axis keeps its
    // own range.
    for (const KroGraphSeries* series : {&graph.Series[0], &graph.Series[1]})
        for (const KroGraphPoint& point : series->Points) {
            if (point.IsGap()) continue;
            low = any ? std::min(low, point.Y) : point.Y;
            high = any ? std::max(high, point.Y) : point.Y;
            any = true;
        }
    if (any) {
        graph.LeftAxis.FixedRange = true;
        graph.LeftAxis.Minimum = low;
        graph.LeftAxis.Maximum = high;
    }

    QString equation;
    // A zero intercept is left out, and a negative one is written as " - " and its absolute value.
    // For example, slope 1.5 and intercept -20 give "Y = 1.5X - 20", in GraphNumberText's format.
    if (lineKnown) {
        equation = QStringLiteral("Y = ") + GraphNumberText(slope) + QLatin1Char('X');
        if (intercept != 0)
            equation +=
                (intercept > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) + GraphNumberText(std::abs(intercept));
        // Number 6 is R squared, by the order in the comment above. item is not null here because
        // lineKnown holds.
        equation += QStringLiteral("\n\n R2=") + GraphNumberText(item->Numbers[6]);
    }
    // The equation is shown only when trend statistics are asked for and both coefficients are
    // known.
    graph.Annotations.push_back(
        {QStringLiteral("atYEqualsMXPlusB"), equation, 1, 1, input.Request.TrendStatistics && lineKnown});
}
