// The daily graphs: every day's flow, alone or coloured by its EFC class,
// with the EFC thresholds and the end of the pre-impact file.
#include "results/KroGraphBuilders.h"

#include "core/KroDayCalendar.h"
#include "results/KroGraphTitles.h"

namespace {

constexpr int EfcClassCount = 5;
// The position of a name is the EFC class it draws, 0 to 4, matched against day.EfcClass.
const char* const EfcSeriesNames[EfcClassCount] = {"srsExtremeLowFlows", "srsLowFlows", "srsHighFlowPulses",
                                                   "srsSmallFloods", "srsLargeFloods"};
const char* const EfcSeriesTitles[EfcClassCount] = {"Extreme Low Flows", "Low Flows", "High Flow Pulses",
                                                    "Small Floods", "Large Floods"};

// Threshold lines, in the order of the scorecard's bottom lines.
struct Threshold {
    const char* Name;
    const char* Title;
    const char* Mark; // empty: the value marks the line
};
// Entry i matches Sco.Bottomlines[i] and Request.Thresholds[i], so the order of the entries must
// not change.
const Threshold Thresholds[5] = {
    {"srsHighFlowLowerPercThresh", "Low Flow Threshold", "LowFlowThresh"},
    {"srsHighFlowUpperPercThresh", "High Flow Threshold", "HighFlowThresh"},
    {"srsExtremeLowFlowThresh", "Extreme Low Flow Threshold", ""},
    {"srsSmallFloodPeakFlowThresh", "Small Flood Minimum Peak Flow", "SmallFloodMinPeakFlow"},
    {"srsLargeFloodPeakFlowThresh", "Large Flood Minimum Peak Flow", "LargeFloodMinPeakFlow"}};

void AddThresholdLines(const KroGraphInput& input, double firstX, double lastX, KroGraph& graph) {
    for (size_t i = 0; i < 5; ++i) {
        const Threshold& threshold = Thresholds[i];
        const double value = input.Results.ScoAvailable ? input.Results.Sco.Bottomlines[i].Value : MissingFlowValue;
        KroGraphSeries& line = graph.AddSeries(QLatin1String(threshold.Name), QLatin1String(threshold.Title));
        line.InLegend = false;
        line.MarksToggleOnClick = true;
        // Only the extreme-low entry has an empty mark, so its line is labelled with its value.
        line.MarkText = *threshold.Mark ? QLatin1String(threshold.Mark) : GraphNumberText(value);
        // A line also needs at least one dated day. lastX starts at -1, below firstX, until one is
        // seen.
        line.Active = input.Request.Thresholds[i] && value != MissingFlowValue && lastX >= firstX;
        if (!line.Active) continue;
        // Two points at the same height span the first to the last dated x, which gives a
        // horizontal line.
        line.AddPoint(firstX, value);
        line.AddPoint(lastX, value);
    }
}

} // namespace

void FillDailyGraph(const KroGraphInput& input, KroGraph& graph) {
    const bool efcs = input.Request.Kind == KroAllEfcsGraph;
    // The year range is shown only for a single file.
    graph.Title.append(input.TwoFile ? QStringLiteral("Environmental Flow Components")
                                     : QStringLiteral("Environmental Flow Components (%1-%2)")
                                           .arg(input.FirstRecordYear)
                                           .arg(input.LastRecordYear));
    graph.LeftAxis.Title = QStringLiteral("Flow Rate (") + GraphFlowUnits(input.Context.MetricUnits) + u')';
    graph.BottomAxis.Title = QStringLiteral("Date");
    graph.BottomAxis.Kind = KroAxisKind::Day;

    // Without daily results, an empty list is used, so the series are created but have no points.
    static const std::vector<TsEFCDay> noDays;
    const std::vector<TsEFCDay>& days = input.Results.EfcDailyAvailable ? input.Results.EfcDaily.Days : noDays;
    std::vector<KroGraphSeries*> series;
    if (efcs) {
        for (int c = 0; c < EfcClassCount; ++c)
            graph.AddSeries(QLatin1String(EfcSeriesNames[c]), QLatin1String(EfcSeriesTitles[c]));
        // The pointers are taken once all five series exist, and are used only before any further
        // series is added.
        for (KroGraphSeries& s : graph.Series) series.push_back(&s);
    } else {
        series.push_back(&graph.AddSeries(QStringLiteral("srsFlowData"), QStringLiteral("Daily Flows")));
    }
    for (KroGraphSeries* s : series) {
        s->Points.reserve(days.size());
        s->LabelDates.reserve(days.size());
    }

    TKroWaterYear waterYear;
    waterYear.KroDaysDiff = static_cast<std::int16_t>(input.Results.EfcDaily.WaterYearKroDaysDiff);
    const int shiftedPostBeginYear = input.Results.Context().ShiftedPostBeginYear;
    double firstX = 0;
    // lastX below firstX means no dated day yet; the first dated day sets firstX.
    double lastX = -1;
    double lastPreX = 0;
    std::int32_t lastPreDate = 0;
    // The negated comparison lets the first flow replace a starting value that compares false with
    // everything. The isnan check at 695 then catches a record with no flow.
    double largestFlow = KroGraphGap;
    int previousClass = -1; // the class of the day before, when it had a flow
    // 366 positions per year of the record, in its order; days without a date are left out.
    for (size_t i = 0; i < days.size(); ++i) {
        const TsEFCDay& day = days[i];
        const KroDateTime date = FromWaterYear(waterYear, MakePacked(day.Year, day.WaterDay));
        if (date == KroNullDate) continue;
        const bool postFile = input.TwoFile && day.Year >= shiftedPostBeginYear;
        // Days of the second record are moved back by KroSecondRecordDayShift for their date
        // labels only; x is unaffected.
        const auto shown = static_cast<std::int32_t>(date) - (postFile ? KroSecondRecordDayShift : 0);
        // x is the position in the record (i + 1), not a count of dated days, so undated days
        // leave gaps in x.
        const auto x = static_cast<double>(i + 1);
        const bool missing = day.Flow == MissingFlowValue;
        if (lastX < firstX) firstX = x;
        lastX = x;
        if (input.TwoFile && !postFile) {
            lastPreX = x;
            lastPreDate = shown;
        }
        if (!missing && !(day.Flow <= largestFlow)) largestFlow = day.Flow;

        // A class outside 0..4 becomes -1 and is drawn in no class series.
        const int dayClass = day.EfcClass >= 0 && day.EfcClass < EfcClassCount ? day.EfcClass : -1;
        for (size_t s = 0; s < series.size(); ++s) {
            // A new class starts in the previous class's series too, so that the lines join.
            const bool drawn = !efcs || static_cast<int>(s) == dayClass ||
                (static_cast<int>(s) == previousClass && dayClass != previousClass);
            // Every series gets a point and a label date at each x, with a gap where it is not
            // drawn, so all series share positions.
            series[s]->Points.push_back({x, drawn && !missing ? day.Flow : KroGraphGap});
            series[s]->LabelDates.push_back(shown);
        }
        // A missing flow resets the previous class, so the next day does not join back across the
        // gap.
        previousClass = missing ? -1 : dayClass;
    }

    KroGraphSeries& marker = graph.AddSeries(QStringLiteral("srsImpactYrMarker"), QStringLiteral("Impact Year Marker"),
                                             KroSeriesStyle::Volume);
    marker.Dashed = true;
    marker.PenWidth = 2;
    marker.InLegend = false;
    marker.Active = input.TwoFile;
    // The marker is a single point at the last first-record day, at the height of the largest
    // flow.
    if (input.TwoFile && lastPreX > 0 && !std::isnan(largestFlow)) {
        marker.Points.push_back({lastPreX, largestFlow});
        marker.LabelDates.push_back(lastPreDate);
    }
    // Threshold lines are added only to the all-EFC graph, after the marker.
    if (efcs) AddThresholdLines(input, firstX, lastX, graph);
}
