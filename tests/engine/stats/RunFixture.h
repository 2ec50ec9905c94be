// A run context filled directly with a small daily record, for the tests of
// the statistics and EFC stages (no files involved).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "run/RunContext.h"

namespace kro::testing {

inline std::string Padded(std::string text, std::size_t width = 32) {
    text.resize(width, ' ');
    return text;
}

// A one-period run over the given year labels, every slot holding `flow`.
inline std::unique_ptr<RunContext> MakeRun(const std::vector<int>& labels, float flow = 10.0f) {
    auto run = MakeRunContext();
    DailyRecord& record = run->record;
    const int years = static_cast<int>(labels.size());
    record.YearCount = years;
    record.DayCount = DaysPerYear * years;
    record.PreYearCount = years;
    record.PreLastDay = record.PostFirstDay = record.PostLastDay = record.DayCount;
    for (int k = 1; k <= years; ++k) record.YearLabels[k] = labels[k - 1];
    for (int day = 1; day <= record.DayCount; ++day) record.DailyFlows[day] = flow;
    RunSettings& settings = run->settings;
    settings.TwoPeriodAnalysisFlag = false;
    settings.PreImpactBeginYear = 1;
    settings.PreImpactEndYear = settings.PostImpactEndYear = years;
    settings.SeasonOneBeginDay = 1;
    settings.SeasonOneEndDay = 366;
    settings.HighFlowThresholdType = Padded("FlowRate");
    settings.LowFlowThresholdType = Padded("NoneDefined");
    settings.SmallFloodType = Padded("NoneDefined");
    settings.LargeFloodType = Padded("NoneDefined");
    settings.ExtremeLowFlowType = Padded("NoneDefined");
    return run;
}

// Writes flows from day slot `first` on.
inline void SetFlows(RunContext& run, int first, std::initializer_list<float> flows) {
    for (float flow : flows) run.record.DailyFlows[first++] = flow;
}

// Flags the valid days and lists them, as the period set-up does.
inline void FlagValid(RunContext& run) {
    DailyRecord& record = run.record;
    record.ValidDayCount = 0;
    for (int day = 1; day <= record.DayCount; ++day) {
        const float flow = record.DailyFlows[day];
        record.ValidDay[day] = flow != run.settings.MissingFlowValue && flow != NoDayValue;
        if (record.ValidDay[day]) record.ValidDayList[++record.ValidDayCount] = day;
    }
}

inline std::vector<std::string> MessageTexts(const RunContext& run) {
    std::vector<std::string> texts;
    for (int i = 0; i < run.messages.Count; ++i) {
        const std::string& entry = run.messages.Entries[i];
        const std::size_t end = entry.find_last_not_of(' ');
        texts.push_back(end == std::string::npos ? std::string() : entry.substr(0, end + 1));
    }
    return texts;
}

} // namespace kro::testing
