// Gap warning, interpolation, valid days, normalisation and period positions.
#include <gtest/gtest.h>

#include "run/ParameterFile.h"
#include "run/RecordPreparation.h"
#include "support/DailyFlowFile.h"
#include "support/PreparedRun.h"

namespace {

using kro::test::FlowYear;
using kro::test::Missing;
using kro::test::NoDay;
using Strings = std::vector<std::string>;

// Slack for values computed in float, such as interpolated and divided flows.
constexpr float Tolerance = 1e-4f;
// Oct 31 + Nov 30 + Dec 31 + Jan 31 = 123 days, so 28 February is water day 151 and the 29
// February slot is 152 in every year, leap or not.
constexpr int February28 = 151; // water days with the year starting 1 October
constexpr int February29 = 152;

// A context whose record holds the given years as read and selected.
std::unique_ptr<kro::RunContext> ContextWith(const std::vector<FlowYear>& years) {
    auto context = kro::MakeRunContext();
    kro::LoadDefaults(*context);
    auto& record = context->record;
    // The record is 1-based and gives every year 366 slots: year k (counted from 0) starts at
    // DailyFlows[1 + 366k], so the second year starts at 367. YearLabels uses the same numbering
    // from 1.
    for (std::size_t k = 0; k < years.size(); ++k) {
        record.YearLabels[k + 1] = years[k].Label;
        std::copy(years[k].Flows.begin(), years[k].Flows.end(), record.DailyFlows.begin() + 1 + 366 * k);
    }
    record.YearCount = static_cast<int>(years.size());
    // DayCount counts all 366 slots of each year, including a 29 February slot that holds no day.
    record.DayCount = 366 * record.YearCount;
    return context;
}

// Reads one slot of the year at a 1-based position; position 2, day 1 is index (2 − 1) * 366 + 1 =
// 367.
float Flow(const kro::RunContext& context, int position, int day) {
    return context.record.DailyFlows[static_cast<std::size_t>((position - 1) * 366 + day)];
}
// Uses the same index into the flags that mark days filled by interpolation.
bool Filled(const kro::RunContext& context, int position, int day) {
    return context.record.Interpolated[static_cast<std::size_t>((position - 1) * 366 + day)];
}

void MakeMissing(FlowYear& year, int firstDay, int lastDay) {
    for (int d = firstDay; d <= lastDay; ++d) year.Day(d) = Missing;
}

// LoadDefaults in ContextWith sets the warning length to 10. Runs of missing days are counted by
// record position, not by calendar.
TEST(WarnLongestGap, WarnsFromExactlyTheWarningLengthCountingAcrossYearsAndMissingSlots) {
    const Strings warning = {"  The longest period of missing data is   10 days.",
                             "Interpolating across this gap may cause anomalies in the statistics. "
                             "Please use them with caution."};
    struct Case {
        const char* name;
        int lastMissingDayOfYear1; // gap from day 357 of the first year
        Strings expected;
    };
    // Days 357 to 366 of 1994 are ten days and reach the warning length; 357 to 365 are nine and
    // give no message.
    const Case cases[] = {
        {"ten days", 366, warning},
        {"nine days", 365, {}},
    };
    for (const auto& c : cases) {
        auto years = kro::test::ConstantFlowYears(1994, 2, 5.0f);
        years.push_back(kro::test::ConstantFlowYear(1999, 5.0f));
        MakeMissing(years[0], 357, c.lastMissingDayOfYear1);
        auto context = ContextWith(years);
        kro::WarnLongestGap(*context);
        EXPECT_EQ(kro::test::MessageTexts(context->messages), c.expected) << c.name;
    }

    // 5 days at the end of year 2, 5 at the start of year 3 (1999, not consecutive): one run of 10.
    auto years = kro::test::ConstantFlowYears(1994, 2, 5.0f);
    years.push_back(kro::test::ConstantFlowYear(1999, 5.0f));
    MakeMissing(years[1], 362, 366);
    MakeMissing(years[2], 1, 5);
    auto context = ContextWith(years);
    kro::WarnLongestGap(*context);
    EXPECT_EQ(kro::test::MessageTexts(context->messages), warning);

    // A 29 February slot inside a run neither ends nor lengthens it: 6 + slot + 4.
    years = kro::test::ConstantFlowYears(1994, 1, 5.0f);
    MakeMissing(years[0], February29 - 6, February29 + 4);
    years[0].Day(February29) = NoDay;
    context = ContextWith(years);
    kro::WarnLongestGap(*context);
    EXPECT_EQ(kro::test::MessageTexts(context->messages), warning);
}

// Day 10, between 4 and 8, becomes (4 + 8) / 2 = 6. Days 21 to 23 lie on the line from 10 on day
// 20 to 50 on day 24, in steps of 40 / 4 = 10, giving 20, 30 and 40.
TEST(InterpolateMissing, FillsSingleDaysRunsAndDaysAroundAMissingSlotFromTheirNeighbours) {
    auto year = kro::test::ConstantFlowYear(1995, 1.0f); // 1995 has no 29 February
    year.Day(9) = 4.0f;
    year.Day(10) = Missing; // single day: the mean
    year.Day(11) = 8.0f;
    year.Day(20) = 10.0f;
    MakeMissing(year, 21, 23); // a run: a straight line to day 24
    year.Day(24) = 50.0f;
    // Day 150 holds 30 and day 153 holds 60. Counting the slot as a position, the line steps (60 −
    // 30) / 3 = 10, so day 151 becomes 40, while the slot keeps NoDay and is not marked as filled.
    year.Day(February28 - 1) = 30.0f;
    year.Day(February28) = Missing; // before the slot: the line runs across it
    year.Day(February29 + 1) = 60.0f;
    auto context = ContextWith({year});
    kro::InterpolateMissing(*context);

    EXPECT_NEAR(Flow(*context, 1, 10), 6.0f, Tolerance);
    EXPECT_NEAR(Flow(*context, 1, 21), 20.0f, Tolerance);
    EXPECT_NEAR(Flow(*context, 1, 22), 30.0f, Tolerance);
    EXPECT_NEAR(Flow(*context, 1, 23), 40.0f, Tolerance);
    EXPECT_NEAR(Flow(*context, 1, February28), 40.0f, Tolerance);
    EXPECT_EQ(Flow(*context, 1, February29), NoDay);
    EXPECT_FALSE(Filled(*context, 1, February29));
    for (int day : {10, 21, 22, 23, February28}) EXPECT_TRUE(Filled(*context, 1, day)) << day;
    EXPECT_FALSE(Filled(*context, 1, 9));
    // Five filled days are below the 30 that get a year reported, so no message is added.
    EXPECT_TRUE(kro::test::MessageTexts(context->messages).empty());

    // A missing day right after the slot is anchored on the day before the slot.
    year = kro::test::ConstantFlowYear(1995, 1.0f);
    year.Day(February28) = 30.0f;
    // Day 153 is missing between 30 on day 151 and 60 on day 154, and takes their mean, (30 + 60)
    // / 2 = 45.
    year.Day(February29 + 1) = Missing;
    year.Day(February29 + 2) = 60.0f;
    context = ContextWith({year});
    kro::InterpolateMissing(*context);
    EXPECT_NEAR(Flow(*context, 1, February29 + 1), 45.0f, Tolerance);
}

TEST(InterpolateMissing, EdgesTakeTheNearestValidValueAndUnreachableDaysStayMissing) {
    // 1990 and 1991 consecutive, then 1995: 1991 ends before a gap in the years.
    std::vector<FlowYear> years = {kro::test::ConstantFlowYear(1990, 2.0f), kro::test::ConstantFlowYear(1991, 3.0f),
                                   kro::test::ConstantFlowYear(1995, 4.0f)};
    // Days 1 to 3 open the record with no valid day before them, so they take the first valid
    // value, 7 on day 4.
    MakeMissing(years[0], 1, 3);
    years[0].Day(4) = 7.0f;
    years[1].Day(363) = 9.0f;
    // 1995 does not follow 1991, so 1991's last days take 9 from day 363 and nothing from 1995.
    MakeMissing(years[1], 364, 366);
    auto context = ContextWith(years);
    kro::InterpolateMissing(*context);
    for (int day : {1, 2, 3}) EXPECT_EQ(Flow(*context, 1, day), 7.0f) << day;
    for (int day : {364, 365, 366}) EXPECT_EQ(Flow(*context, 2, day), 9.0f) << day;
    EXPECT_TRUE(Filled(*context, 1, 1));
    EXPECT_TRUE(Filled(*context, 2, 366));

    // A record with no valid day at all: nothing to fill from, nothing read outside the record.
    auto empty = kro::test::ConstantFlowYears(2000, 2, Missing);
    context = ContextWith(empty);
    kro::InterpolateMissing(*context);
    EXPECT_EQ(Flow(*context, 1, 1), Missing);
    EXPECT_EQ(Flow(*context, 2, 366), Missing);
    EXPECT_EQ(Flow(*context, 1, 200), Missing);
}

// Filling 30 days in 1993 is reported with the year's label; filling 29 days in 1994 is not.
TEST(InterpolateMissing, ReportsYearsWithThirtyFilledDaysButNotTwentyNine) {
    auto years = kro::test::ConstantFlowYears(1993, 2, 5.0f);
    MakeMissing(years[0], 100, 129); // 30 days
    MakeMissing(years[1], 100, 128); // 29 days
    auto context = ContextWith(years);
    kro::InterpolateMissing(*context);
    EXPECT_EQ(kro::test::MessageTexts(context->messages),
              Strings{"    30 daily values have been interpolated in year  1993"});
}

// The year labelled 2391 takes the second factor. A second factor of 999999, named here as no
// second factor, leaves the 2391 flows undivided and is reported as 1. A factor of 0 divides
// nothing, is reported as 1 and adds one warning per factor.
TEST(ApplyNormalisation, DividesValidFlowsByTheFactorOfTheirRecord) {
    struct Case {
        const char* name;
        float factor1, factor2;
        float expectFirst, expectSecond; // flows of 100 in a 1990 year and a 2391 year
        float reportedFactor1, reportedFactor2;
        Strings messages;
    };
    const Case cases[] = {
        {"no second factor", 2.0f, 999999.0f, 50.0f, 100.0f, 2.0f, 1.0f, {}},
        {"two records", 2.0f, 4.0f, 50.0f, 25.0f, 2.0f, 4.0f, {}},
        {"factors of zero",
         0.0f,
         0.0f,
         100.0f,
         100.0f,
         1.0f,
         1.0f,
         {"WARNING! Normalization set = 0. The data will not be normalized",
          "WARNING! Normalization2 set = 0. The data will not be normalized"}},
    };
    for (const auto& c : cases) {
        auto first = kro::test::ConstantFlowYear(1990, 100.0f);
        first.Day(5) = Missing;
        auto context = ContextWith({first, kro::test::ConstantFlowYear(2391, 100.0f)});
        context->settings.DataNormalizationFactor = c.factor1;
        context->settings.DataNormalizationFactor2 = c.factor2;
        // Valid days are flagged before normalising, and day 5, which is missing, keeps its
        // Missing value through the division.
        kro::FlagValidDays(*context);
        kro::ApplyNormalisation(*context);
        EXPECT_NEAR(Flow(*context, 1, 1), c.expectFirst, Tolerance) << c.name;
        EXPECT_NEAR(Flow(*context, 2, 1), c.expectSecond, Tolerance) << c.name;
        EXPECT_EQ(Flow(*context, 1, 5), Missing) << c.name;
        EXPECT_EQ(context->settings.DataNormalizationFactor, c.reportedFactor1) << c.name;
        EXPECT_EQ(context->settings.DataNormalizationFactor2, c.reportedFactor2) << c.name;
        EXPECT_EQ(kro::test::MessageTexts(context->messages), c.messages) << c.name;
    }

    // One record only: the second factor reported is the first.
    auto context = ContextWith({kro::test::ConstantFlowYear(1990, 100.0f)});
    context->settings.DataNormalizationFactor = 2.0f;
    // With one record, the reported second factor becomes the first, 2, whereas with two records
    // the same 999999 is reported as 1.
    context->settings.DataNormalizationFactor2 = 999999.0f;
    kro::FlagValidDays(*context);
    kro::ApplyNormalisation(*context);
    EXPECT_NEAR(Flow(*context, 1, 1), 50.0f, Tolerance);
    EXPECT_EQ(context->settings.DataNormalizationFactor2, 2.0f);
}

TEST(FlagValidDays, ListsTheValidDaysInOrder) {
    auto year = kro::test::ConstantFlowYear(1995, 1.0f);
    year.Day(3) = Missing;
    auto context = ContextWith({year});
    kro::FlagValidDays(*context);
    const auto& record = context->record;
    EXPECT_EQ(record.ValidDayCount, 364); // 366 slots less a missing day and 29 February
    EXPECT_FALSE(record.ValidDay[3]);
    EXPECT_FALSE(record.ValidDay[February29]);
    // ValidDayList is 1-based and skips invalid days: entries 1 and 2 are days 1 and 2, and entry
    // 3 is day 4 because day 3 is missing.
    EXPECT_EQ(record.ValidDayList[2], 2);
    EXPECT_EQ(record.ValidDayList[3], 4);
}

// One preparation case: keys over the default settings, whether preparation must succeed, the
// expected period sizes and impact position, and the year labels the record must hold afterwards,
// in order.
struct PeriodCase {
    const char* name;
    kro::test::ParameterFile keys;
    bool prepared;
    int preYears, postYears, impactPosition;
    std::vector<int> labels; // YearLabels[1..YearCount]
};

TEST(SetPeriodPositions, PeriodsFollowEachOtherAndAYearSharedByBothIsCopied) {
    using kro::test::ParameterFile;
    auto range = [](int first, int last) {
        std::vector<int> labels;
        for (int y = first; y <= last; ++y) labels.push_back(y);
        return labels;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Over 1960 to 1980, impact 1970 gives 10 years before and 11 from 1970 on. Impact on the last
    // year puts all 21 years in the pre-impact period and copies 1980 again as the post-impact
    // period. A PreImpactEndYear equal to the impact year puts 1970 in both periods, and in the
    // non-consecutive case the impact position 6 is the first post-impact position.
    const PeriodCase cases[] = {
        {"impact 1970", ParameterFile().Set("ImpactYear", 1970), true, 10, 11, 11, range(1960, 1980)},
        {"impact year is the last year", ParameterFile().Set("ImpactYear", 1980), true, 21, 1, 21,
         join(range(1960, 1980), {1980})},
        {"pre-impact end is the impact year", ParameterFile().Set("ImpactYear", 1970).Set("PreImpactEndYear", 1970),
         true, 11, 11, 11, join(range(1960, 1970), range(1970, 1980))},
        {"exactly two pre-impact years", ParameterFile().Set("ImpactYear", 1962), true, 2, 19, 3, range(1960, 1980)},
        {"non-consecutive periods",
         ParameterFile()
             .Set("ImpactYear", 1970)
             .Set("PreImpactBeginYear", 1961)
             .Set("PreImpactEndYear", 1965)
             .Set("PostImpactBeginYear", 1972)
             .Set("PostImpactEndYear", 1975),
         true, 5, 4, 6, join(range(1961, 1965), range(1972, 1975))},
        {"single period",
         ParameterFile()
             .Set("TwoPeriodAnalysisFlag", false)
             .Set("ImpactYear", 0)
             .Set("PreImpactBeginYear", 1965)
             .Set("PreImpactEndYear", 1975),
         true, 11, 0, 0, range(1965, 1975)},
    };
    for (const auto& c : cases) {
        // Each year's flow is its label, so copied years show where they came from.
        std::vector<FlowYear> years;
        for (int y = 1960; y <= 1980; ++y) years.push_back(kro::test::ConstantFlowYear(y, static_cast<float>(y)));
        auto run = kro::test::PrepareRun(years, c.keys);
        const auto& record = run->context->record;
        const auto& s = run->context->settings;
        ASSERT_EQ(run->prepared, c.prepared) << c.name;
        EXPECT_EQ(record.PreYearCount, c.preYears) << c.name;
        EXPECT_EQ(record.PostYearCount, c.postYears) << c.name;
        EXPECT_EQ(record.ImpactPosition, c.impactPosition) << c.name;
        ASSERT_EQ(record.YearCount, static_cast<int>(c.labels.size())) << c.name;
        EXPECT_EQ(record.DayCount, 366 * record.YearCount) << c.name;
        for (int k = 1; k <= record.YearCount; ++k) {
            EXPECT_EQ(record.YearLabels[static_cast<std::size_t>(k)], c.labels[static_cast<std::size_t>(k - 1)])
                << c.name << " position " << k;
            EXPECT_EQ(Flow(*run->context, k, 1), static_cast<float>(c.labels[static_cast<std::size_t>(k - 1)]))
                << c.name << " position " << k;
        }
        // After preparation, the period years in the settings are record positions, not calendar
        // years: the pre-impact period runs from position 1 to the number of pre-impact years.
        EXPECT_EQ(s.PreImpactBeginYear, 1) << c.name;
        EXPECT_EQ(s.PreImpactEndYear, c.preYears) << c.name;
        EXPECT_EQ(record.PreFirstDay, 1) << c.name;
        EXPECT_EQ(record.PreLastDay, 366 * c.preYears) << c.name;
        if (c.postYears > 0) {
            EXPECT_EQ(s.PostImpactBeginYear, c.preYears + 1) << c.name;
            EXPECT_EQ(s.PostImpactEndYear, c.preYears + c.postYears) << c.name;
        }
        // The post-impact day range starts at the last day of the pre-impact range. With 10
        // pre-impact and 11 post-impact years, PreLastDay and PostFirstDay are both 3660 and
        // PostLastDay is 7686.
        EXPECT_EQ(record.PostFirstDay, 366 * c.preYears) << c.name;
        EXPECT_EQ(record.PostLastDay, 366 * (c.preYears + c.postYears)) << c.name;
        // The last slot of the record is a valid day, so the last entry of ValidDayList equals
        // DayCount.
        EXPECT_EQ(record.ValidDayList[static_cast<std::size_t>(record.ValidDayCount)], record.DayCount) << c.name;
    }
}

// Impact 1960 leaves no pre-impact year and 1961 leaves one. Both stop preparation with the single
// stop message, and PreYearCount still holds the count that was found.
TEST(SetPeriodPositions, FewerThanTwoPreImpactYearsStopTheRun) {
    const std::string stop =
        "There are one or fewer pre-impact years. This will cause computational errors. "
        "The analysis has been stopped.";
    for (int impactYear : {1960, 1961}) {
        auto run = kro::test::PrepareRun(kro::test::ConstantFlowYears(1960, 21, 5.0f),
                                         kro::test::ParameterFile().Set("ImpactYear", impactYear));
        EXPECT_FALSE(run->prepared) << impactYear;
        EXPECT_TRUE(run->context->stopped) << impactYear;
        EXPECT_EQ(run->context->record.PreYearCount, impactYear - 1960) << impactYear;
        EXPECT_EQ(kro::test::MessageTexts(run->context->messages), Strings{stop}) << impactYear;
    }
}

} // namespace
