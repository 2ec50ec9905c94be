// Reading the daily flow file: layout, incomplete files, read errors, the
// capacity limit and the selection of the period years.
#include <gtest/gtest.h>

#include "run/DailyFlowFile.h"
#include "run/ParameterFile.h"
#include "support/DailyFlowFile.h"
#include "support/PreparedRun.h"
#include "support/TempFolder.h"

namespace {

using kro::DailyFlowFileStatus;
using kro::test::MessageTexts;

// Each test gets its own folder and context, with defaults, a single period, and the flow file
// name pointed at input.dat there.
struct FlowFileReading : ::testing::Test {
    kro::test::TempFolder folder;
    std::unique_ptr<kro::RunContext> context = kro::MakeRunContext();

    FlowFileReading() {
        kro::LoadDefaults(*context);
        context->settings.FlowDataFileName = folder.File("input.dat");
        context->settings.TwoPeriodAnalysisFlag = false;
    }

    DailyFlowFileStatus Read(const std::string& content) {
        // Read rewrites input.dat before each reading.
        kro::test::WriteWholeFile(folder.File("input.dat"), content);
        return kro::ReadDailyFlowFile(*context);
    }

    // Flows sit in 366-day blocks by year position, both 1-based: position 1, day 1 is element 1,
    // and position 2, day 1 is element 367.
    float Flow(int position, int day) const {
        return context->record.DailyFlows[static_cast<std::size_t>((position - 1) * 366 + day)];
    }
};

// Labels 2001.., then day-major flows label * 1000 + day, cut to count numbers.
std::string NumberedFile(int years, int count) {
    // years caps the labels and the numbers per day; count caps all numbers, labels included.
    // Three full years take 3 + 3 * 366 = 1101. The mixed separators give lines that match neither
    // years nor days.
    std::string text;
    int written = 0;
    for (int k = 0; k < years && written < count; ++k, ++written) text += std::to_string(2001 + k) + " ";
    for (int d = 1; d <= 366; ++d) {
        for (int k = 0; k < years && written < count; ++k, ++written)
            text += std::to_string((2001 + k) * 1000 + d) + (k % 2 ? ",\n" : "  ");
    }
    return text;
}

TEST_F(FlowFileReading, NumbersAreReadDayByDayAcrossTheYearsWhateverTheLineStructure) {
    ASSERT_EQ(Read(NumberedFile(3, 1101)), DailyFlowFileStatus::Read);
    EXPECT_TRUE(MessageTexts(context->messages).empty());
    EXPECT_EQ(context->record.YearCount, 3);
    EXPECT_EQ(context->record.DayCount, 3 * 366);
    // YearLabels is 1-based as well: index 3 holds the third label.
    EXPECT_EQ(context->record.YearLabels[3], 2003);
    EXPECT_EQ(Flow(1, 1), 2001001.0f);
    EXPECT_EQ(Flow(2, 200), 2002200.0f);
    EXPECT_EQ(Flow(3, 366), 2003366.0f);
}

TEST_F(FlowFileReading, FileEndingInsideAYearGivesMissingDaysAndItsMessage) {
    // 1100 numbers leave out only the third year's day 366. That day reads as missing, and the
    // year count stays 3.
    ASSERT_EQ(Read(NumberedFile(3, 1100)), DailyFlowFileStatus::Read);
    EXPECT_EQ(MessageTexts(context->messages),
              std::vector<std::string>{"Reading the data file: The last year is incomplete, orends with zeros. "
                                       "It will be zero filled."});
    EXPECT_EQ(context->record.YearCount, 3);
    EXPECT_EQ(Flow(2, 366), 2002366.0f);
    EXPECT_EQ(Flow(3, 366), kro::test::Missing); // absent number: a missing day, not a buffer sentinel
}

TEST_F(FlowFileReading, UnreadableFilesFailWithTheirMessage) {
    const std::string readError = "There was an error reading the data file.";
    const std::string incomplete =
        "Reading the data file: The last year is incomplete, orends with zeros. It will be zero filled.";
    struct Case {
        const char* content;
        std::vector<std::string> messages;
    };
    // A word that is not a finite number fails with the read error alone. A year label too large
    // for an int reports the incomplete last year first, then the read error. An empty file fails
    // on its year count.
    const Case cases[] = {
        {"1990 12.5 abc 7", {readError}},
        {"1990 1.0E+ 7", {readError}},
        {"1990 nan 7", {readError}},
        // A finite year label that no int holds.
        {"1e10 1", {incomplete, readError}},
        {"-3e9 1", {incomplete, readError}},
        {"", {"Number of years is < 1 or > 500."}},
    };
    for (const auto& c : cases) {
        // The fixture's one context serves every case, so messages are cleared each time.
        kro::ClearMessages(context->messages);
        EXPECT_EQ(Read(c.content), DailyFlowFileStatus::Failed) << c.content;
        EXPECT_EQ(MessageTexts(context->messages), c.messages) << c.content;
    }

    // A file that does not exist gives CannotOpen rather than Failed.
    context->settings.FlowDataFileName = folder.File("absent.dat");
    kro::ClearMessages(context->messages);
    EXPECT_EQ(kro::ReadDailyFlowFile(*context), DailyFlowFileStatus::CannotOpen);
    EXPECT_EQ(MessageTexts(context->messages), std::vector<std::string>{"ERROR: Cannot open data file."});
}

TEST_F(FlowFileReading, NumbersBeyondCapacityAreDroppedWithAMessage) {
    std::string text;
    // 499 labels and 182502 ones make 183001 numbers, one past the limit. Of the 183000 read,
    // 182501 are flows, short of the 499 * 366 = 182634 needed to fill every year. So the last day
    // is missing, and a second message follows.
    for (int k = 0; k < 499; ++k) text += std::to_string(1500 + k) + "\n";
    for (int i = 499; i < 183001; ++i) text += "1\n";
    ASSERT_EQ(Read(text), DailyFlowFileStatus::Read);
    const auto messages = MessageTexts(context->messages);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "Reading the data file: The file holds more than 183000 numbers. Only the first 183000 were read.");
    EXPECT_EQ(context->record.YearCount, 499);
    EXPECT_EQ(Flow(1, 1), 1.0f);
    EXPECT_EQ(Flow(499, 366), kro::test::Missing);
}

TEST(FlowFileSelection, KeepsOnlyThePeriodYearsInFileOrder) {
    // Of 21 years from 1960, only 1961-1965 and 1972-1975 fall in a period; the impact year 1970
    // and the other years between are dropped.
    auto run = kro::test::PrepareRun(kro::test::ConstantFlowYears(1960, 21, 5.0f),
                                     kro::test::ParameterFile()
                                         .Set("ImpactYear", 1970)
                                         .Set("PreImpactBeginYear", 1961)
                                         .Set("PreImpactEndYear", 1965)
                                         .Set("PostImpactBeginYear", 1972)
                                         .Set("PostImpactEndYear", 1975));
    ASSERT_TRUE(run->prepared);
    const auto& record = run->context->record;
    // Labels start at index 1, so the copy takes YearCount of them from there.
    const std::vector<int> labels(record.YearLabels.begin() + 1, record.YearLabels.begin() + 1 + record.YearCount);
    EXPECT_EQ(labels, (std::vector<int>{1961, 1962, 1963, 1964, 1965, 1972, 1973, 1974, 1975}));
    EXPECT_EQ(record.DayCount, 9 * 366);
}

} // namespace
