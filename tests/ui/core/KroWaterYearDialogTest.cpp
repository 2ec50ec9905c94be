// The water-year dialog: choices, the date picker only for the user's own
// start, and the "Ending on: " text.
#include "core/KroWaterYearDefinition.h"
#include "ui/core/KroWaterYearDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ui/core/KroDialogPrompter.h"

namespace {
// The ending text follows the system locale's short date format, so the test builds it the same
// way and passes under any locale.
QString Ending(const QDate& date) {
    return QStringLiteral("Ending on: ") + QLocale::system().toString(date, QLocale::ShortFormat);
}
} // namespace

TEST(KroWaterYearDialogTest, ShowsTheChoicesWithTheCurrentStartSelected) {
    // Opened on a start of 1 October 1993, which is the fourth of the five choices, index 3.
    KroWaterYearDialog dialog(WaterYearQuestion(QDate(1993, 10, 1)));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Water Year Definition"));
    ASSERT_EQ(dialog.ChoiceButtons().size(), 5);
    EXPECT_EQ(dialog.ChoiceButtons()[0]->text(), QStringLiteral("Water Year 1994 = Jan 1st, 1994 - Dec 31st, 1994"));
    EXPECT_EQ(dialog.ChoiceButtons()[3]->text(), QStringLiteral("Water Year 1994 = Oct 1st, 1993 - Sep 30th, 1994"));
    EXPECT_EQ(dialog.Choice(), 3);
    EXPECT_FALSE(dialog.StartPickerShown());
    // The water year ends the day before the same date a year on: a start of 1 October 1993 ends
    // on 30 September 1994.
    EXPECT_EQ(dialog.EndingText(), Ending(QDate(1994, 9, 30)));
}

TEST(KroWaterYearDialogTest, ChoicesSetTheDateAndDatesSelectTheChoice) {
    KroWaterYearDialog dialog(WaterYearQuestion(QDate(1993, 10, 1)));
    dialog.show();
    struct Case {
        int choice;
        QDate start;
        QDate end;
    };
    // The four fixed starts all belong to water year 1994: January and April fall in 1994, July
    // and October in 1993, and each ends a day before a year later.
    const Case cases[] = {
        {0, QDate(1994, 1, 1), QDate(1994, 12, 31)},
        {1, QDate(1994, 4, 1), QDate(1995, 3, 31)},
        {2, QDate(1993, 7, 1), QDate(1994, 6, 30)},
        {3, QDate(1993, 10, 1), QDate(1994, 9, 30)},
    };
    for (const Case& c : cases) {
        // Clicked at a point near the top-left corner of the radio button rather than at its
        // centre.
        QTest::mouseClick(dialog.ChoiceButtons()[c.choice], Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(dialog.Start(), c.start) << c.choice;
        EXPECT_EQ(dialog.EndingText(), Ending(c.end)) << c.choice;
        EXPECT_FALSE(dialog.StartPickerShown());
    }
    // The user's own start: the picker shows, and a date of its own selects choice 4.
    QTest::mouseClick(dialog.ChoiceButtons()[4], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog.StartPickerShown());
    dialog.StartPicker()->setDate(QDate(1993, 10, 15));
    EXPECT_EQ(dialog.Choice(), 4);
    // 15 October 1993 is not a fixed start, so choice 4 stays and the year ends on 14 October
    // 1994.
    EXPECT_EQ(dialog.EndingText(), Ending(QDate(1994, 10, 14)));
    // Picking one of the fixed dates selects its choice and hides the picker.
    dialog.StartPicker()->setDate(QDate(1994, 4, 1));
    EXPECT_EQ(dialog.Choice(), 1);
    EXPECT_FALSE(dialog.StartPickerShown());
    // The picker keeps to 1993 and 1994.
    dialog.SetStart(QDate(1995, 6, 1));
    // A start after 1994 is held to 31 December 1994, the last day the picker allows.
    EXPECT_EQ(dialog.Start(), QDate(1994, 12, 31));
}

TEST(KroWaterYearDialogTest, PrompterReturnsADefinitionMovedToTheExampleYear) {
    KroDialogPrompter prompter;
    // A project's definition in 2001 starting 15 October 2000 shows as 15 October 1993.
    const TKroWaterYear current = MakeWaterYear(2001, PackDate(KroEncodeDate(2000, 10, 15)));
    QDate shown;
    // The dialog runs modally inside the prompter, so a zero-delay timer reads the start it opened
    // on, picks the July choice and accepts it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<KroWaterYearDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->Start();
        QTest::mouseClick(dialog->ChoiceButtons()[2], Qt::LeftButton, {}, QPoint(5, 5));
        dialog->accept();
    });
    const std::optional<TKroWaterYear> chosen = AskWaterYearDefinition(prompter, current);
    EXPECT_EQ(shown, QDate(1993, 10, 15));
    ASSERT_TRUE(chosen.has_value());
    // The chosen start is returned in the example years, water year 1994 from 1 July 1993, and is
    // not moved back to 2001.
    EXPECT_EQ(*chosen, MakeWaterYear(1994, PackDate(KroEncodeDate(1993, 7, 1))));
}
