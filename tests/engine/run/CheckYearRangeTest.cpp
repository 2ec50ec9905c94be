// The year keys checked and completed against the years of the file.
#include <gtest/gtest.h>

#include <numeric>

#include "run/DailyFlowFile.h"
#include "run/ParameterFile.h"
#include "support/PreparedRun.h"

namespace {

struct Keys {
    int impact, preBegin, preEnd, postBegin, postEnd;
};

// passes is what CheckYearRange returns, and expected holds the keys after the call;
// expected.impact is never compared. messages must match exactly and in order.
struct Case {
    const char* name;
    bool twoPeriods;
    Keys given;
    bool passes;
    Keys expected;
    std::vector<std::string> messages;
};

// With data years 1960 to 1980, impact 1970 alone gives pre-impact 1960-1969 and post-impact
// 1970-1980. An out-of-range key is reset with an error yet still passes. Impact in the last year
// makes both periods reach 1980 with a warning. Rejected cases stop part-way: impact 1990 still
// fills 1960 and 1980, but a pre-impact begin outside the data leaves every other key as given.
TEST(CheckYearRange, CompletesResetsOrRejectsTheYearKeys) {
    const std::string lastYearWarning = " WARNING: You have set the impact year to the last year of data.";
    const std::string entireRange = " The pre-impact period will include the entire data range.";
    const Case cases[] = {
        {"defaults around the impact year", true, {1970, 0, 0, 0, 0}, true, {1970, 1960, 1969, 1970, 1980}, {}},
        {"pre-impact end after impact",
         true,
         {1970, 0, 1975, 0, 0},
         true,
         {1970, 1960, 1969, 1970, 1980},
         {"ERROR: PreImpactEndYear year out of range. It will be reset to the year before impact"}},
        {"pre-impact end not after its begin",
         true,
         {1970, 1965, 1965, 0, 0},
         true,
         {1970, 1965, 1969, 1970, 1980},
         {"ERROR: PreImpactEndYear year out of range. It will be reset to the year before impact"}},
        {"pre-impact end equal to impact", true, {1970, 0, 1970, 0, 0}, true, {1970, 1960, 1970, 1970, 1980}, {}},
        {"post-impact begin before impact",
         true,
         {1970, 0, 0, 1965, 0},
         true,
         {1970, 1960, 1969, 1970, 1980},
         {"ERROR: PostImpactBeginYear year is out of range. It will be reset to the impact year."}},
        {"impact year is the last year",
         true,
         {1980, 0, 0, 0, 0},
         true,
         {1980, 1960, 1980, 1980, 1980},
         {lastYearWarning, entireRange}},
        {"impact year is the first year", true, {1960, 0, 0, 0, 0}, true, {1960, 1960, 0, 0, 1980}, {}},
        {"impact year after the data",
         true,
         {1990, 0, 0, 0, 0},
         false,
         {1990, 1960, 0, 0, 1980},
         {"ERROR: The impact year is not in the data range."}},
        {"impact year before the data",
         true,
         {1950, 0, 0, 0, 0},
         false,
         {1950, 1960, 0, 0, 1980},
         {"ERROR: The impact year is not in the data range."}},
        {"pre-impact begin outside",
         true,
         {1970, 1950, 0, 0, 0},
         false,
         {1970, 1950, 0, 0, 0},
         {"ERROR: PreImpactBeginYear year is not in the data range."}},
        {"post-impact end outside",
         true,
         {1970, 0, 0, 0, 1990},
         false,
         {1970, 1960, 0, 0, 1990},
         {"ERROR: PostImpactEndYear year is not in the data range."}},
        {"single period takes its end from the pre-impact end",
         false,
         {0, 1965, 1975, 0, 0},
         true,
         {0, 1965, 1975, 0, 1975},
         {}},
        {"single period to the end of the data", false, {0, 0, 0, 0, 0}, true, {0, 1960, 0, 0, 1980}, {}},
        {"single period ending before it begins",
         false,
         {0, 1970, 1965, 0, 0},
         false,
         {0, 1970, 1965, 0, 1965},
         {"ERROR: PostImpactEndYear year is earlier than PreImpactBeginYear."}},
    };
    // Twenty-one labels, 1960 through 1980, are the data years for every case.
    std::vector<int> labels(21);
    std::iota(labels.begin(), labels.end(), 1960);
    for (const auto& c : cases) {
        // A fresh context per case keeps settings and messages from carrying over. LoadDefaults
        // runs first so that the case's keys override it.
        auto context = kro::MakeRunContext();
        kro::LoadDefaults(*context);
        kro::RunSettings& s = context->settings;
        s.TwoPeriodAnalysisFlag = c.twoPeriods;
        s.ImpactYear = c.given.impact;
        s.PreImpactBeginYear = c.given.preBegin;
        s.PreImpactEndYear = c.given.preEnd;
        s.PostImpactBeginYear = c.given.postBegin;
        s.PostImpactEndYear = c.given.postEnd;

        // In single-period cases the end comes from the pre-impact end, or from the last data year
        // when that is 0. An end earlier than the begin is rejected.
        EXPECT_EQ(kro::CheckYearRange(*context, labels.data(), 21), c.passes) << c.name;
        EXPECT_EQ(s.PreImpactBeginYear, c.expected.preBegin) << c.name;
        EXPECT_EQ(s.PreImpactEndYear, c.expected.preEnd) << c.name;
        EXPECT_EQ(s.PostImpactBeginYear, c.expected.postBegin) << c.name;
        EXPECT_EQ(s.PostImpactEndYear, c.expected.postEnd) << c.name;
        EXPECT_EQ(kro::test::MessageTexts(context->messages), c.messages) << c.name;
    }
}

} // namespace
