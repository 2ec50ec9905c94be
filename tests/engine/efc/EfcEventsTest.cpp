// EFC day flags, events with their truncation rules, flood types, day codes.
#include <gtest/gtest.h>

#include "../stats/RunFixture.h"
#include "efc/EfcDayFlags.h"
#include "efc/EfcEvents.h"
#include "efc/EfcThresholds.h"

namespace kro {
namespace {

using testing::FlagValid;
using testing::MakeRun;
using testing::MessageTexts;
using testing::Padded;
using testing::SetFlows;

// Short name for the value events hold where a rate cannot be measured, as in the truncated events
// below.
constexpr float Missing = DefaultMissingFlowValue;

TEST(EfcEvents, StandardEventWithPeakAndRates) {
    // Two years of base flow 50 with slots numbered from 1; the five flows below fill slots 100 to
    // 104.
    auto run = MakeRun({2000, 2001}, 50.0f);
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    SetFlows(*run, 100, {50, 120, 200, 150, 90});
    FlagValid(*run);
    ClassifyEfc(*run);

    // Only 120, 200 and 150 exceed the threshold of 100, so one event covers slots 101 to 103; the
    // 90 at slot 104 ends it.
    ASSERT_EQ(run->efc.HighFlowEvents.size(), 1u);
    const HighFlowEvent& event = run->efc.HighFlowEvents[0];
    EXPECT_EQ(event.StartDay, 101);
    EXPECT_EQ(event.EndDay, 103);
    EXPECT_EQ(ExistingDays(*run, event.StartDay, event.EndDay), 3);
    EXPECT_EQ(event.PeakDay, 102);
    EXPECT_EQ(event.PeakFlow, 200.0f);
    EXPECT_EQ(event.EventYear, 1);
    // RiseRate 75 is (200 - 50) / 2, the climb from the day before the event to the peak over two
    // days, which equals the mean of the daily rises 70 and 80; FallRate -55 is likewise (90 -
    // 200) / 2.
    EXPECT_FLOAT_EQ(event.RiseRate, 75.0f);
    EXPECT_FLOAT_EQ(event.FallRate, -55.0f);
    EXPECT_EQ(event.EventType, HighFlowPulseType);
    // The event's three days carry code 2 and the two days around it code 1.
    const std::vector<int> codes{1, 2, 2, 2, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(run->efc.EfcDayCode[100 + i], codes[i]) << i;
    EXPECT_EQ(run->messages.Count, 0);
}

TEST(EfcEvents, AdvancedCalibrationFollowsRatesOfChange) {
    auto run = MakeRun({2000}, 5.0f);
    RunSettings& settings = run->settings;
    settings.EFCAdvancedCalibrationFlag = true;
    settings.LowFlowThresholdFlowRate = 10.0f;
    settings.HighFlowThresholdFlowRate = 50.0f;
    settings.HighFlowStartRateThresholdPercent = 20.0f;
    settings.HighFlowEndRateThresholdPercent = 10.0f;
    SetFlows(*run, 1, {5, 8, 12, 30, 60, 52, 49, 45});
    FlagValid(*run);
    FlagHighFlowDays(*run);
    // Day 2 (8) rises 60% but is below L; day 3 (12) is above L and 50% above 8, so it opens the
    // event rising; day 5 (60) passes H; day 6 (52) is still above H but falling, hence -1; day 7
    // (49) is below H and only about 6% under 52, less than the 10% end rate, so it is not high.
    const std::vector<bool> high{false, false, true, true, true, true, false, false};
    // Directions are read only on high days, so six entries reach the last high day, day 6.
    const std::vector<int> direction{0, 0, 1, 1, 1, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(run->efc.IsHighFlowDay[i + 1], high[i]) << "day " << i + 1;
        if (high[i]) {
            EXPECT_EQ(run->efc.HighFlowDirection[i + 1], direction[i]) << "day " << i + 1;
        }
    }
}

TEST(EfcEvents, AdvancedCalibrationStartsFreshAfterAMissingYear) {
    // 2001 is absent, so slot 366 closes 2000 and slot 367 opens 2002 right after it.
    auto run = MakeRun({2000, 2002}, 5.0f);
    RunSettings& settings = run->settings;
    settings.EFCAdvancedCalibrationFlag = true;
    settings.LowFlowThresholdFlowRate = 10.0f;
    settings.HighFlowThresholdFlowRate = 50.0f;
    settings.HighFlowStartRateThresholdPercent = 20.0f;
    settings.HighFlowEndRateThresholdPercent = 10.0f;
    SetFlows(*run, 366, {100, 40});
    FlagValid(*run);
    FlagHighFlowDays(*run);
    // 40 after 100 would continue a falling event; after the gap it starts
    // fresh: above L, below H -> high with direction -1.
    EXPECT_TRUE(run->efc.IsHighFlowDay[367]);
    EXPECT_EQ(run->efc.HighFlowDirection[367], -1);
}

TEST(EfcEvents, TruncationsAtTheRecordEndsAndMissingYears) {
    // Slots run 1 to 366 for 2000, 367 to 732 for 2001 and 733 to 1098 for 2003, as the missing
    // 2002 takes no slots.
    auto run = MakeRun({2000, 2001, 2003}, 10.0f);
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    SetFlows(*run, 1, {150, 160, 10}); // starts the record
    SetFlows(*run, 732, {200}); // last slot of 2001, 2002 missing
    SetFlows(*run, 733, {300, 10}); // first slot of 2003
    SetFlows(*run, 3 * 366 - 1, {120, 130}); // runs to the record end
    FlagValid(*run);
    ClassifyEfc(*run);

    const std::vector<std::string> expected{
        " An EFC flood or high flow pulse event has been truncated at the beginning of the dataset.This event is "
        "not used to compute annual statistics.",
        " An EFC flood or high flow pulse event has been truncated at the end by missing year 2002. This event is "
        "used to compute annual statistics but its length has been truncated.",
        " An EFC flood or high flow pulse event has been truncated at the begininning by missing year  2002 This "
        "event is not used to compute annual statistics.",
        " An EFC flood or high flow pulse event has been truncated at the end of the dataset.  This event is used "
        "to compute annual statistics but its length has been truncated."};
    // The texts must match the engine's messages exactly, spacing included, and come in the order
    // the events occur.
    EXPECT_EQ(MessageTexts(*run), expected);

    // The two events truncated at their start are gone; their days keep codes.
    const auto& events = run->efc.HighFlowEvents;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].StartDay, 732);
    EXPECT_EQ(events[0].EndDay, 732);
    EXPECT_TRUE(events[0].TruncatedEnd);
    // An event cut at its end has no fall to measure, so its FallRate holds Missing.
    EXPECT_EQ(events[0].FallRate, Missing);
    EXPECT_EQ(events[1].StartDay, 3 * 366 - 1);
    EXPECT_EQ(events[1].EndDay, 3 * 366);
    EXPECT_EQ(events[1].FallRate, Missing);
    EXPECT_EQ(run->efc.EfcDayCode[1], 2);
    EXPECT_EQ(run->efc.EfcDayCode[733], 2);
}

TEST(EfcEvents, ReturnIntervalFloodsAndFloodTypes) {
    // Four years of base flow 10 with high days only at the slots set below, at most two per year.
    auto run = MakeRun({2000, 2001, 2002, 2003}, 10.0f);
    RunSettings& settings = run->settings;
    settings.HighFlowThresholdFlowRate = 100.0f;
    settings.SmallFloodType = Padded("ReturnInterval");
    settings.SmallFloodReturnIntvlYears = 2.0f;
    settings.LargeFloodType = Padded("FlowRate");
    settings.LargeFloodFlowRate = 400.0f;
    SetFlows(*run, 50, {200});
    SetFlows(*run, 60, {300});
    SetFlows(*run, 366 + 50, {250});
    SetFlows(*run, 2 * 366 + 50, {400});
    FlagValid(*run);
    ClassifyEfc(*run);
    // Annual peaks 300, 250, 400, 0 -> median 275.
    EXPECT_FLOAT_EQ(settings.SmallFloodFlowRate, 275.0f);
    const auto& events = run->efc.HighFlowEvents;
    ASSERT_EQ(events.size(), 4u);
    // 200 and 250 stay below the small flood rate of 275 and remain pulses, 300 reaches it, and
    // 400 reaches the large flood rate of 400.
    EXPECT_EQ(events[0].EventType, HighFlowPulseType);
    EXPECT_EQ(events[1].EventType, SmallFloodEventType);
    EXPECT_EQ(events[2].EventType, HighFlowPulseType);
    EXPECT_EQ(events[3].EventType, LargeFloodEventType); // peak equal to the threshold
    // Code 3 marks a small flood day and 4 a large flood day.
    EXPECT_EQ(run->efc.EfcDayCode[60], 3);
    EXPECT_EQ(run->efc.EfcDayCode[2 * 366 + 50], 4);
}

TEST(EfcEvents, ZeroReturnIntervalDisablesThatFloodType) {
    auto run = MakeRun({2000}, 10.0f);
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    run->settings.SmallFloodType = Padded("ReturnInterval");
    run->settings.SmallFloodReturnIntvlYears = 0.0f;
    SetFlows(*run, 50, {200});
    FlagValid(*run);
    ClassifyEfc(*run);
    // A return interval of 0 resets the small flood type to NoneDefined and adds one message, so
    // the peak of 200 can only be a pulse.
    EXPECT_TRUE(IsThresholdType(run->settings.SmallFloodType, "NoneDefined"));
    ASSERT_EQ(run->messages.Count, 1);
    EXPECT_EQ(run->efc.HighFlowEvents[0].EventType, HighFlowPulseType);
}

TEST(EfcEvents, ExtremeLowDaysPercentThresholdsAndCodes) {
    // Base flow 10; the flows below and the no-day slot 152 are the only other values.
    auto run = MakeRun({2000}, 10.0f);
    RunSettings& settings = run->settings;
    settings.HighFlowThresholdType = Padded("PctDailyFlows");
    settings.HighFlowThresholdPercent = 75.0f;
    settings.ExtremeLowFlowType = Padded("FlowRate");
    settings.ExtremeLowFlowFlowRate = 3.0f;
    SetFlows(*run, 10, {3, 2, 2.5f, 20});
    run->record.DailyFlows[152] = NoDayValue;
    FlagValid(*run);
    ClassifyEfc(*run);
    // With nearly every day at 10, the 75th percentile of the daily flows, and so the high flow
    // threshold, is 10.
    EXPECT_FLOAT_EQ(settings.HighFlowThresholdFlowRate, 10.0f);
    EXPECT_EQ(run->efc.EfcDayCode[10], 0); // equal to the threshold
    // Day 13's 20 is above the high threshold of 10 and gets code 2, day 14's 10 is not and gets
    // 1, and slot 152 without a day gets -2.
    EXPECT_EQ(run->efc.EfcDayCode[13], 2);
    EXPECT_EQ(run->efc.EfcDayCode[14], 1);
    EXPECT_EQ(run->efc.EfcDayCode[152], -2);
    ASSERT_EQ(run->efc.ExtremeLowEvents.size(), 1u);
    // The event's minimum is day 11 with flow 2, and it ends on day 12 with 2.5, the last flow
    // below the threshold of 3.
    EXPECT_EQ(run->efc.ExtremeLowEvents[0].MinimumDay, 11);
    EXPECT_EQ(run->efc.ExtremeLowEvents[0].EndDay, 12);
}

TEST(EfcEvents, ExtremeLowEventsCutByMissingYearsAndTheRecordEnds) {
    // Years 2000 and 2002 only, so slot 366 ends 2000, slot 367 begins 2002 and slot 732 is the
    // record's last.
    auto run = MakeRun({2000, 2002}, 10.0f);
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    run->settings.ExtremeLowFlowType = Padded("FlowRate");
    run->settings.ExtremeLowFlowFlowRate = 2.0f;
    SetFlows(*run, 1, {1}); // starts the record: dropped
    SetFlows(*run, 365, {2, 1}); // runs into the missing year 2001
    SetFlows(*run, 367, {1, 10}); // after the missing year: dropped
    SetFlows(*run, 2 * 366, {1}); // the record's last day
    FlagValid(*run);
    ClassifyEfc(*run);
    const std::vector<std::string> expected{
        " An EFC extreme low flow event has been truncated at the beginning of the dataset. This event is not used "
        "to compute annual statistics.",
        " An EFC extreme low flow event has been truncated at the end by missing year  2001  This event is used to "
        "compute annual statistics but its length has been truncated.",
        " An EFC extreme low flow event has been truncated at the beginning by missing year  2001  This event is not "
        "used to compute annual statistics.",
        " An EFC extreme low flow event has been truncated at the end of the dataset.  This event is used to compute "
        "annual statistics but its length has been truncated."};
    EXPECT_EQ(MessageTexts(*run), expected);
    const auto& events = run->efc.ExtremeLowEvents;
    ASSERT_EQ(events.size(), 2u);
    // Day 365's flow of 2 equals the threshold and still opens the event, whose lowest day is 366
    // with flow 1.
    EXPECT_EQ(events[0].StartDay, 365);
    EXPECT_EQ(events[0].EndDay, 366);
    EXPECT_EQ(events[0].MinimumDay, 366);
    EXPECT_EQ(events[1].StartDay, 2 * 366);
    // The event dropped after the gap still leaves code 0 on its day, as the dropped pulses keep
    // their codes in the truncation test.
    EXPECT_EQ(run->efc.EfcDayCode[367], 0);
}

} // namespace
} // namespace kro
