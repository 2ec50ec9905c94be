// The water-year definition question and its rules.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompter.h"
#include "core/KroWaterYearDefinition.h"

#include <QLocale>

TEST(WaterYearDefinition, StartDateSelectsItsChoiceAndEndingText) {
    // A start on 1 July gives choice 2, 1 January gives choice 0, and a mid-October start gives
    // the user-defined choice.
    EXPECT_EQ(WaterYearChoiceForStart(QDate(1993, 7, 1)), 2);
    EXPECT_EQ(WaterYearChoiceForStart(QDate(1994, 1, 1)), 0);
    EXPECT_EQ(WaterYearChoiceForStart(QDate(1993, 10, 15)), WaterYearUserDefinedChoice);
    // The ending text is the day before the same date one year later (15 Oct 1993 gives 14 Oct
    // 1994), in the system's short date format.
    EXPECT_EQ(WaterYearEndingText(QDate(1993, 10, 15)),
              QStringLiteral("Ending on: ") + QLocale::system().toString(QDate(1994, 10, 14), QLocale::ShortFormat));
}

TEST(WaterYearDefinition, AskedDefinitionIsExpressedIn1994) {
    ScriptedPrompter prompter;
    prompter.QueueDate(QDate(1993, 10, 15));
    // A definition in the 2000 example (starting 1 July 1999) is shown as 1 July 1993.
    const TKroWaterYear current = MakeWaterYear(2000, PackDate(KroEncodeDate(1999, 7, 1)));
    EXPECT_EQ(MoveToExampleYear(current).StartsOn, PackDate(KroEncodeDate(1993, 7, 1)));
    // The queued answer of 15 October 1993 becomes a 1994 water year starting on that date.
    const auto chosen = AskWaterYearDefinition(prompter, current);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, MakeWaterYear(1994, PackDate(KroEncodeDate(1993, 10, 15))));
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0].caption, QStringLiteral("Water Year Definition"));
    EXPECT_FALSE(AskWaterYearDefinition(prompter, current).has_value()); // cancelled
}
