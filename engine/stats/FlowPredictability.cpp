// Mean annual flow, Colwell's predictability and constancy, flood share and
// flood-free season of one period.
#include "stats/FlowPredictability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "run/RunContext.h"
#include "run/ValidValues.h"

namespace kro {

namespace {

constexpr int FlowClasses = 12;
// Upper bounds of the flow classes as ratios to the period's mean flow; the
// first is 0.031 as the engine has always used, not 0.03125.
constexpr std::array<float, 11> ClassBounds{0.031f, 0.0625f, 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f};

int FlowClass(float ratio) {
    for (int k = 0; k < 11; ++k) {
        if (ratio < ClassBounds[k]) return k + 1;
    }
    return FlowClasses;
}

int WindowBegin(const RunSettings& settings) { return static_cast<int>(settings.AnalysisLimitBeginWaterDay); }

bool IsFloodDay(const DailyRecord& record, int day, float threshold) {
    return record.ValidDay[day] && record.DailyFlows[day] > threshold;
}

// -sum p ln p over the non-zero counts, p = count / total.
double Entropy(double count, double total) { return count > 0.0 ? -(count / total) * std::log(count / total) : 0.0; }

} // namespace

void MeanAndVariation(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats) {
    const DailyRecord& record = run.record;
    const int begin = WindowBegin(run.settings);
    const int length = run.settings.WindowLength;
    double sum = 0.0;
    int count = 0;
    auto forEachWindowDay = [&](auto&& visit) {
        for (int year = firstDay / DaysPerYear + 1; year <= lastDay / DaysPerYear; ++year) {
            const int start = DaysPerYear * year - DaysPerYear + begin;
            const int end = std::min(start + length - 1, record.DayCount);
            for (int day = start; day <= end; ++day) {
                if (record.ValidDay[day]) visit(record.DailyFlows[day]);
            }
        }
    };
    forEachWindowDay([&](float flow) {
        sum += flow;
        ++count;
    });
    if (count == 0) {
        stats.MeanAnnualFlow = 0.0f;
        stats.AnnualCV = 0.0f;
        return;
    }
    const double mean = sum / count;
    double squares = 0.0;
    forEachWindowDay([&](float flow) { squares += (flow - mean) * (flow - mean); });
    const float sd = count >= 2 ? static_cast<float>(std::sqrt(squares / (count - 1))) : 0.0f;
    stats.MeanAnnualFlow = static_cast<float>(mean);
    stats.AnnualCV = SafeDivide(sd, stats.MeanAnnualFlow, run.settings.MissingFlowValue);
}

void ColwellIndices(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats) {
    const DailyRecord& record = run.record;
    const float missing = run.settings.MissingFlowValue;
    const int begin = WindowBegin(run.settings);
    const int length = run.settings.WindowLength;
    const int years = (lastDay - firstDay + 1) / DaysPerYear;
    const int recordEnd = std::min(lastDay, record.DayCount);

    auto forEachWindowDay = [&](auto&& visit) {
        for (int year = 1; year <= years; ++year) {
            const int start = firstDay + DaysPerYear * (year - 1) + begin - 1;
            const int end = std::min(start + length - 1, recordEnd);
            for (int day = start; day <= end; ++day) {
                if (record.ValidDay[day]) visit(day, record.DailyFlows[day]);
            }
        }
    };

    double sum = 0.0;
    int count = 0;
    forEachWindowDay([&](int, float flow) {
        sum += flow;
        ++count;
    });
    // A period without a valid day keeps all three indices at 0.0.
    stats.Predictability = 0.0f;
    stats.Constancy = 0.0f;
    stats.ConstancyRatio = 0.0f;
    if (count == 0) return;
    const float meanFlow = static_cast<float>(sum / count);

    std::array<std::array<int, FlowClasses + 1>, DaysPerYear + 1> table{};
    forEachWindowDay([&](int day, float flow) {
        int waterDay = day % DaysPerYear;
        if (waterDay == 0) waterDay = DaysPerYear;
        ++table[waterDay][FlowClass(SafeDivide(flow, meanFlow, missing))];
    });

    std::array<double, FlowClasses + 1> classTotals{};
    double total = 0.0;
    double dayEntropy = 0.0;
    double jointEntropy = 0.0;
    for (int offset = 0; offset < length; ++offset) {
        int waterDay = begin + offset;
        if (waterDay > DaysPerYear) waterDay -= DaysPerYear;
        double dayTotal = 0.0;
        for (int k = 1; k <= FlowClasses; ++k) {
            dayTotal += table[waterDay][k];
            classTotals[k] += table[waterDay][k];
        }
        total += dayTotal;
    }
    if (total < 1.0) return;
    for (int offset = 0; offset < length; ++offset) {
        int waterDay = begin + offset;
        if (waterDay > DaysPerYear) waterDay -= DaysPerYear;
        double dayTotal = 0.0;
        for (int k = 1; k <= FlowClasses; ++k) {
            dayTotal += table[waterDay][k];
            jointEntropy += Entropy(table[waterDay][k], total);
        }
        dayEntropy += Entropy(dayTotal, total);
    }
    double classEntropy = 0.0;
    for (int k = 1; k <= FlowClasses; ++k) classEntropy += Entropy(classTotals[k], total);

    const double log12 = std::log(12.0);
    stats.Predictability = static_cast<float>(1.0 - (jointEntropy - dayEntropy) / log12);
    stats.Constancy = static_cast<float>(1.0 - classEntropy / log12);
    stats.ConstancyRatio = SafeDivide(stats.Constancy, stats.Predictability, missing);
}

void FloodFreeSeason(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats) {
    const DailyRecord& record = run.record;
    const float threshold = run.settings.HiPulseLvl;
    const int begin = WindowBegin(run.settings);
    const int length = run.settings.WindowLength;
    const int periodEnd = std::min(lastDay, record.DayCount);

    // floodOn[x]: some year of the period has a flood on water day x (x past
    // 366 reaching into the following years), for every x a run can visit.
    constexpr int MaxOffsets = 3 * DaysPerYear + 1;
    std::array<bool, MaxOffsets + 1> floodOn{};
    const int lastX = std::min(begin + 2 * length - 2, MaxOffsets);
    for (int x = begin; x <= lastX; ++x) {
        for (int day = firstDay - 1 + x; day <= periodEnd; day += DaysPerYear) {
            if (IsFloodDay(record, day, threshold)) {
                floodOn[x] = true;
                break;
            }
        }
    }
    // Runs start on the window's own water days and last at most W days.
    int longest = 0;
    for (int start = begin; start < begin + length; ++start) {
        int count = 0;
        for (int x = start; x < start + length && !floodOn[x]; ++x) ++count;
        longest = std::max(longest, count);
    }
    stats.FloodFreeDays = static_cast<float>(longest);
}

void FloodShare(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats) {
    const DailyRecord& record = run.record;
    const float threshold = run.settings.HiPulseLvl;
    const int begin = WindowBegin(run.settings);
    const int length = run.settings.WindowLength;
    const int years = (lastDay - firstDay + 1) / DaysPerYear;

    // A flood starts on a valid day above the threshold whose nearest valid
    // day before it lies below the threshold; on the window's water day 1 the
    // day alone decides (a window running past day 366 looks back across the
    // year end like on any other day). Missing and non-existent days neither
    // start nor break a flood.
    auto startsFlood = [&](int day, int waterDay) {
        if (!IsFloodDay(record, day, threshold)) return false;
        if (waterDay == 1) return true;
        for (int before = day - 1; before >= 1; --before) {
            if (record.ValidDay[before]) return record.DailyFlows[before] < threshold;
        }
        return true;
    };

    std::array<int, DaysPerYear + 1> startsByOffset{};
    int total = 0;
    for (int year = 1; year <= years; ++year) {
        const int yearStart = firstDay - 1 + DaysPerYear * (year - 1);
        for (int offset = 0; offset < length; ++offset) {
            const int day = yearStart + begin + offset;
            if (day > record.DayCount) break;
            if (startsFlood(day, begin + offset)) {
                ++startsByOffset[offset];
                ++total;
            }
        }
    }
    // The 60-day periods are cut at the window end; they do not wrap.
    int best = 0;
    int inPeriod = 0;
    for (int offset = 0; offset < std::min(60, length); ++offset) inPeriod += startsByOffset[offset];
    for (int start = 0; start < length; ++start) {
        best = std::max(best, inPeriod);
        inPeriod -= startsByOffset[start];
        if (start + 60 < length) inPeriod += startsByOffset[start + 60];
    }
    stats.FloodShare60 = SafeDivide(static_cast<float>(best), static_cast<float>(total), run.settings.MissingFlowValue);
}

void ComputePeriodFlowStats(RunContext& run) {
    const DailyRecord& record = run.record;
    auto computePeriod = [&](int firstDay, int lastDay, PeriodFlowStats& stats) {
        MeanAndVariation(run, firstDay, lastDay, stats);
        ColwellIndices(run, firstDay, lastDay, stats);
        FloodFreeSeason(run, firstDay, lastDay, stats);
        FloodShare(run, firstDay, lastDay, stats);
    };
    computePeriod(1, DaysPerYear * record.PreYearCount, run.periodFlow[1]);
    if (record.PostYearCount != 0) {
        computePeriod(DaysPerYear * record.PreYearCount + 1, record.DayCount, run.periodFlow[2]);
    }
}

} // namespace kro
