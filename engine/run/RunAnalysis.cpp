// The steps of a run in their fixed order. Each later step is one line (or
// one block) of its own, so that each stage can be wired in on its own.
#include "run/RunAnalysis.h"

#include <algorithm>

#include "efc/EfcEvents.h"
#include "reports/AnnualSummariesFile.h"
#include "reports/DailyEfcFile.h"
#include "reports/ReportFields.h"
#include "run/BesideThread.h"
#include "run/DailyFlowFile.h"
#include "run/RecordPreparation.h"
#include "stats/AnnualParameters.h"
#include "stats/ComparisonStages.h"
#include "stats/FlowPredictability.h"
#include "stats/PulseThresholds.h"

namespace kro {

namespace {

constexpr int MinimumPreImpactYears = 2;

// The two long reports beside steps 9 to 12 where the run may use a second
// thread: the lines of the daily EFC file (step 8), then the flow duration
// curves and their file (step 13). They read only the record, the EFC day
// codes and the settings, which those steps leave as they are. The daily EFC
// file is opened here, so that a failed open is noted in its turn; the flow
// duration messages are kept apart and follow those of steps 9 to 12, as in
// the order of the steps.
class LongReportsBeside {
public:
    explicit LongReportsBeside(RunContext& context) {
        const bool opened = OpenDailyEfcFile(context, dailyEfc_);
        const auto writeDailyEfc = [this, &context, opened] {
            if (opened) WriteDailyEfcLines(context, dailyEfc_);
            dailyEfc_.Close();
        };
        if (context.threads >= 2 && beside_.Start([this, &context, writeDailyEfc] {
                writeDailyEfc();
                RunFlowDurationCurves(context, messages_);
            }))
            return;
        writeDailyEfc(); // one thread: each report in its turn
    }

    // Step 13: waits for the reports beside, or runs it now when they were not.
    void FinishFlowDuration(RunContext& context) {
        if (!beside_.Running()) {
            RunFlowDurationCurves(context);
            return;
        }
        beside_.Join();
        for (int i = 0; i < messages_.Count; ++i) AddMessage(context.messages, messages_.Entries[i]);
    }

private:
    ReportFile dailyEfc_;
    MessageList messages_;
    BesideThread beside_; // last, so that it waits for the thread before the rest goes
};

void Stop(RunContext& context, std::string_view reason) {
    if (!reason.empty()) AddMessage(context.messages, reason);
    context.stopped = true;
}

} // namespace

bool PrepareDailyRecord(RunContext& context) {
    // Step 1: clear the significance counters.
    context.stats.ExceedanceCounts = {};

    // Step 2: the daily arrays, annual tables and year list have fixed capacity in the context.

    // Step 3: the daily flow file and the selection of years.
    switch (ReadDailyFlowFile(context)) {
    case DailyFlowFileStatus::Read: break;
    case DailyFlowFileStatus::CannotOpen: Stop(context, {}); return false;
    case DailyFlowFileStatus::Failed:
        Stop(context, "There was an error reading the data file.  Program Stopped");
        return false;
    }

    // Step 4: gaps, valid days, normalisation and period positions.
    WarnLongestGap(context);
    InterpolateMissing(context);
    FlagValidDays(context);
    ApplyNormalisation(context);
    SetPeriodPositions(context);

    // Step 5: a comparison needs at least two pre-impact years.
    if (context.settings.TwoPeriodAnalysisFlag && context.record.PreYearCount < MinimumPreImpactYears) {
        Stop(context,
             "There are one or fewer pre-impact years. This will cause computational errors. "
             "The analysis has been stopped.");
        return false;
    }
    return true;
}

void RunAnalysis(RunContext& context) {
    const RunSettings& settings = context.settings;
    if (!PrepareDailyRecord(context)) return;

    // Step 6: pulse thresholds.
    ComputePulseThresholds(context);

    // Step 7: flow predictability and seasonality per period.
    ComputePeriodFlowStats(context);

    // Step 8: EFC classification, EFC events and the daily EFC file.
    ClassifyEfc(context);
    LongReportsBeside longReports(context);

    // Step 9: annual parameters; the reports and the annual summaries file use a kept copy.
    ComputeAnnualParameters(context, 1, context.record.YearCount);
    // Rows past the record's years are never written, so they need no copy.
    std::copy_n(context.annual.AnnualValues.begin(), context.record.YearCount + 1, context.annual.ReportValues.begin());
    WriteAnnualSummaries(context, context.annual.ReportValues);

    // Step 10: parametric statistics, deviations, scorecard and (two periods) parametric RVA.
    // Step 11: non-parametric statistics, deviation factors, (two periods) RVA, significance
    // trials, scorecard and percentile file.
    if (settings.ParametricAnalysisFlag) {
        RunParametricComparison(context);
    } else {
        RunNonParametricComparison(context);
    }

    // Step 12: the box-and-whisker file (two periods) or the regression file (one period).
    WritePeriodComparisonFile(context);

    // Step 13: flow duration curves and their file.
    longReports.FinishFlowDuration(context);

    // Step 14: the EFC warnings of a two-period run.
    AddTwoPeriodEfcWarnings(context);
}

} // namespace kro
