// Day counts since 30 December 1899 and the current date-time.
#include <gtest/gtest.h>

#include <limits>

#include "core/KroDateTime.h"
#include "core/TKroIniFile.h"

#include <QTemporaryDir>

TEST(KroDateTime, DayCountsAndTimesOfDay) {
    EXPECT_EQ(KroEncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(KroEncodeDate(2079, 6, 4), 65535); // the last date of 2-byte files
    EXPECT_EQ(KroEncodeDate(1899, 12, 29), -1);
    EXPECT_EQ(KroEncodeDate(0, 10, 1), KroNullDate); // no year 0 in the calendar
    EXPECT_EQ(KroEncodeDate(2001, 2, 29), KroNullDate);
    EXPECT_EQ(KroDaysFromQDate(QDate()), KroNullDate);
    EXPECT_FALSE(KroDateOf(1e300).isValid()); // beyond any day count, as a hand-edited file may say
    EXPECT_FALSE(KroDateOf(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_EQ(KroDateOf(-1.25), QDate(1899, 12, 29)); // negative date-times keep a positive time
    EXPECT_EQ(KroTimeOf(-1.25), QTime(6, 0));
    const QDateTime moment(QDate(2024, 2, 29), QTime(18, 30, 15));
    EXPECT_EQ(KroToQDateTime(KroFromQDateTime(moment)), moment);
    EXPECT_NEAR(KroNow(), KroFromQDateTime(QDateTime::currentDateTime()), 2.0 / 86400);
}

// An edit stamped right after a run must still read back as later than the
// run once both went through a settings file, which keeps whole seconds.
TEST(KroDateTime, EditTimeAfterARunStaysLaterOnceStoredToTheSecond) {
    const QTemporaryDir folder;
    TKroIniFile ini(folder.filePath(QStringLiteral("analysis.ini")));
    const KroDateTime run = KroNow();
    const KroDateTime edit = KroNowAfter(run);
    ini.WriteDateTime(QStringLiteral("Details"), QStringLiteral("LastRun"), run);
    ini.WriteDateTime(QStringLiteral("Details"), QStringLiteral("LastEdited"), edit);
    const TKroIniFile readBack(ini.FileName());
    EXPECT_GT(readBack.ReadDateTime(QStringLiteral("Details"), QStringLiteral("LastEdited"), 0),
              readBack.ReadDateTime(QStringLiteral("Details"), QStringLiteral("LastRun"), 0));
}
