// Normalisation: valid flows are divided by the factor of their record; years
// labelled above 2200 belong to the second record of a two-file project.
#include "run/RecordPreparation.h"

namespace kro {

namespace {

constexpr float NoFactor = 999999.0f; // written by the application when there is no second record

} // namespace

void ApplyNormalisation(RunContext& context) {
    RunSettings& s = context.settings;
    DailyRecord& record = context.record;
    float& f1 = s.DataNormalizationFactor;
    float& f2 = s.DataNormalizationFactor2;

    if (f1 == 0.0f) {
        AddMessage(context.messages, "WARNING! Normalization set = 0. The data will not be normalized");
        f1 = 1.0f;
    }
    if (f2 == 0.0f) {
        AddMessage(context.messages, "WARNING! Normalization2 set = 0. The data will not be normalized");
        f2 = 1.0f;
    }
    if (f1 == NoFactor) f1 = 1.0f;
    if (f2 == NoFactor) f2 = 1.0f;

    const float m1 = 1.0f / f1;
    const float m2 = 1.0f / f2;
    if (m1 == 1.0f && m2 == 1.0f) return;

    bool secondRecordSeen = false;
    for (int k = 1; k <= record.YearCount; ++k) {
        const bool secondRecord = record.YearLabels[static_cast<std::size_t>(k)] > SecondRecordYearOffset;
        const float multiplier = secondRecord ? m2 : m1;
        for (int d = 1; d <= DaysPerYear; ++d) {
            const std::size_t day = static_cast<std::size_t>((k - 1) * DaysPerYear + d);
            if (!record.ValidDay[day]) continue;
            record.DailyFlows[day] *= multiplier;
            secondRecordSeen = secondRecordSeen || secondRecord;
        }
    }
    if (!secondRecordSeen) f2 = f1; // reports then show one factor
}

} // namespace kro
