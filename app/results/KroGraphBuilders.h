// Shared parts of the graph builders: what one build reads, the positions of
// annual values on the bottom axis, and one fill function per graph kind.
#pragma once

#include "results/KroGraph.h"
#include "results/KroGraphContext.h"
#include "results/TGraphRequest.h"
#include "results/TKroAnalysisResults.h"

#include <array>
#include <map>
#include <vector>

struct KroGraphInput {
    KroGraphInput(const TKroAnalysisResults& results, const KroGraphContext& context, const TGraphRequest& request);

    const TKroAnalysisResults& Results;
    const KroGraphContext& Context;
    const TGraphRequest& Request;
    bool TwoFile = false;
    bool Parametric = false;
    bool TwoPeriod = false;
    int FirstRecordYear = 0; // first and last annual row (report years)
    int LastRecordYear = 0;
};

// A period's first and last year as the report files carry them.
struct KroPeriodYears {
    int First = 0;
    int Last = 0;
    bool Contains(int year) const { return year >= First && year <= Last; }
};

// Where each year of an annual graph sits on the bottom axis: at the year
// itself, or in a two-file project at consecutive positions (pre-impact file
// first, then the post-impact file), labelled with the real year.
class KroAnnualLayout {
public:
    explicit KroAnnualLayout(const KroGraphInput& input);

    KroPeriodYears Pre() const { return pre_; }
    KroPeriodYears Post() const { return post_; }
    bool UsesPositions() const { return twoFile_; }
    double X(int reportYear) const;

    // One point per year of the record (two-file: of the series' file, the
    // post-impact series led by gaps over the pre-impact positions): the
    // parameter's value where the year lies in the period and has a value,
    // a gap elsewhere.
    void FillAnnualSeries(KroGraphSeries& series, const KroPeriodYears& period, int parameter) const;
    // A level for each period: two horizontal segments with a break between.
    // False (nothing added) when both values are 999999.
    bool FillLevelLine(KroGraphSeries& series, double preValue, double postValue) const;
    // "Pre-Impact Flows (1950-1980)", or the data file's name and its years.
    QString PeriodTitle(bool post) const;
    // "(1950-1980)": a period's years in their real calendar.
    QString YearSpan(bool post) const;
    // Report years of the one period.
    KroPeriodYears OnePeriod() const { return pre_; }

private:
    struct Slot {
        int ReportYear;
        double X;
        QString Label;
    };
    std::vector<Slot> SlotsFor(const KroPeriodYears& period) const;

    const KroGraphInput& input_;
    bool twoFile_ = false;
    KroPeriodYears pre_;
    KroPeriodYears post_;
    std::map<int, const TsANNYear*> rows_; // by report year
};

// The item of a parameter of groups 1 to 5 (index 0 to 32) in an RVA
// record's groups of 12, 12, 2, 4 and 3 items; none for other parameters.
template <typename Item, size_t GroupCount>
const Item* ItemOfParameter(const std::array<KroItemGroup<Item>, GroupCount>& groups, int parameter) {
    if (parameter < 0) return nullptr;
    for (const KroItemGroup<Item>& group : groups) {
        if (parameter < static_cast<int>(group.Items.size())) return &group.Items[static_cast<size_t>(parameter)];
        parameter -= static_cast<int>(group.Items.size());
    }
    return nullptr;
}

void FillMonthlyFlowsGraph(const KroGraphInput& input, KroGraph& graph); // kind 0
void FillDailyGraph(const KroGraphInput& input, KroGraph& graph); // kinds 1 and 2
void FillVarianceGraph(const KroGraphInput& input, KroGraph& graph); // kind 3
void FillRvaGraph(const KroGraphInput& input, KroGraph& graph); // kind 4
void FillOnePeriodGraph(const KroGraphInput& input, KroGraph& graph); // kind 5
void FillHydrologicAlterationGraph(const KroGraphInput& input, KroGraph& graph); // kind 6
void FillFlowDurationGraph(const KroGraphInput& input, KroGraph& graph); // kind 7
