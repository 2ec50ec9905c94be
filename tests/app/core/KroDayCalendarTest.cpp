// The day calendar: Julian days, packed dates, water-year shifts, unit conversion.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "core/KroDayCalendar.h"
#include "hydrodata/KroFlowUnits.h"

TEST(DayCalendar, JulianDayCountsTwentyNinthFebruaryInEveryYear) {
    EXPECT_EQ(JulianDay(KroEncodeDate(1995, 2, 28)), 59);
    EXPECT_EQ(JulianDay(KroEncodeDate(1996, 2, 29)), 60);
    EXPECT_EQ(JulianDay(KroEncodeDate(1995, 3, 1)), 61);
    EXPECT_EQ(JulianDay(KroEncodeDate(1996, 3, 1)), 61);
    EXPECT_EQ(JulianDay(KroEncodeDate(1997, 12, 31)), 366);
    EXPECT_EQ(UnpackDate(MakePacked(1995, 60)), KroNullDate);
    EXPECT_EQ(UnpackDate(MakePacked(1996, 60)), KroEncodeDate(1996, 2, 29));
    EXPECT_EQ(UnpackDate(0), KroNullDate);
    EXPECT_EQ(PackDate(KroNullDate), 0u);
    EXPECT_EQ(UnpackDate(PackDate(KroEncodeDate(1850, 6, 7))), KroEncodeDate(1850, 6, 7));
}

TEST(DayCalendar, WaterYearWorkedExamples) {
    const TKroWaterYear standard = StandardWaterYear();
    EXPECT_EQ(standard.KroDaysDiff, -92);
    EXPECT_EQ(MakeWaterYear(1994, PackDate(KroEncodeDate(1994, 4, 1))).KroDaysDiff, 91);
    struct Case {
        int year, month, day, waterYear, waterDay;
    };
    for (const Case& c : {Case{1993, 10, 1, 1994, 1}, Case{1993, 12, 31, 1994, 92}, Case{1994, 9, 30, 1994, 366},
                          Case{1996, 2, 29, 1996, 152}}) {
        const TKroJulianDate shifted = ToWaterYear(standard, KroEncodeDate(c.year, c.month, c.day));
        EXPECT_EQ(PackedYear(shifted), c.waterYear) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(PackedDay(shifted), c.waterDay) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(FromWaterYear(standard, shifted), KroEncodeDate(c.year, c.month, c.day));
    }
    EXPECT_EQ(FromWaterYear(standard, MakePacked(1995, 152)), KroNullDate);
    EXPECT_EQ(ToWaterYear(standard, KroNullDate), 0u);
}

TEST(DayCalendar, ShiftJulianAndDifferenceRunOverYearEnds) {
    EXPECT_EQ(ShiftJulian(MakePacked(2000, 366), 1), MakePacked(2001, 1));
    EXPECT_EQ(ShiftJulian(MakePacked(2000, 1), -1), MakePacked(1999, 366));
    EXPECT_EQ(ShiftJulian(MakePacked(2000, 10), -10 - 366), MakePacked(1998, 366));
    EXPECT_EQ(ShiftJulian(MakePacked(2000, 10), 2 * 366), MakePacked(2002, 10));
    EXPECT_EQ(ShiftJulian(0, 5), 0u);
    EXPECT_EQ(JulianDifference(MakePacked(2001, 1), MakePacked(2000, 366)), 1);
}

TEST(DayCalendar, DayRangeCrossesWaterYearStartTable) {
    struct Case {
        int first, last;
        bool crosses;
    };
    for (const Case& c : {Case{1, 274, false}, Case{275, 366, false}, Case{300, 100, false}, Case{200, 300, true},
                          Case{250, 100, true}, Case{150, 150, true}})
        EXPECT_EQ(DayRangeCrossesDay(275, c.first, c.last), c.crosses) << c.first << ".." << c.last;
}

TEST(FlowUnits, ConvertFlowOnlyBetweenCompatibleUnits) {
    EXPECT_DOUBLE_EQ(ConvertFlow(TKroFlowUnits::Cfs, TKroFlowUnits::Feet, 12.5), 12.5);
    EXPECT_NEAR(ConvertFlow(TKroFlowUnits::Cms, TKroFlowUnits::Cfs, 1), 35.3146667, 1e-6);
    EXPECT_NEAR(ConvertFlow(TKroFlowUnits::Feet, TKroFlowUnits::Meters, 10), 3.048, 1e-12);
    EXPECT_NEAR(ConvertFlow(TKroFlowUnits::Meters, TKroFlowUnits::Feet, 3.048), 10, 1e-12);
    EXPECT_EQ(FlowUnitLongName(TKroFlowUnits::Meters), QStringLiteral("Gauge Height in Meters - METERS"));
}

// The integer calendar must give QDate's dates for every day a record or a
// shifted water year can hold, around year 1 (where QDate has no year 0)
// and far beyond, including invalid dates and values that are no day count.
TEST(DayCalendar, CalendarNumbersAgreeWithQDate) {
    const auto agrees = [](int days) {
        const QDate expected = KroQDateFromDays(days);
        const double withTime = days < 0 ? days - 0.75 : days + 0.75; // truncated towards zero
        const KroCalendarDate got = KroCalendarDateOf(withTime);
        return got.Year == expected.year() && got.Month == expected.month() && got.Day == expected.day() &&
            KroDateOf(withTime) == expected && KroEncodeDate(expected.year(), expected.month(), expected.day()) == days;
    };
    for (int days = KroFirstRecordDay - 800; days <= KroEncodeDate(10400, 12, 31); ++days)
        ASSERT_TRUE(agrees(days)) << days;
    for (int days : {-700000, -693594, 200000000, 365000000, 400000000, 2000000000}) EXPECT_TRUE(agrees(days)) << days;
    EXPECT_EQ(KroCalendarDateOf(-0.5).Day, 30); // truncated towards zero
    EXPECT_EQ(KroCalendarDateOf(std::numeric_limits<double>::quiet_NaN()).Month, 0);
    EXPECT_EQ(KroCalendarDateOf(1e300).Year, 0);
    for (const auto& [year, month, day] : {std::array{1900, 2, 29}, {2000, 2, 30}, {2023, 4, 31}, {2023, 13, 1},
                                           {2023, 0, 1}, {2023, 1, 0}, {-1, 12, 31}, {2000000, 1, 1}})
        EXPECT_EQ(KroEncodeDate(year, month, day), KroDaysFromQDate(QDate(year, month, day))) << year << month << day;
}
