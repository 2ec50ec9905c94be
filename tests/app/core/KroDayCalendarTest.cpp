// The day calendar: Julian days, packed dates, water-year shifts, unit conversion.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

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

TEST(DayCalendar, WaterYearDaysOfDatesInOrderEqualOneByOneShifts) {
    // Runs of days that step, repeat, leap back and jump, over leap and
    // century years, year 1 and the gap before it, and far-off years; with
    // times of day, the null date, NaN and values that are no day count.
    std::vector<double> dates;
    const auto run = [&](double from, int days, double step = 1.0) {
        for (int i = 0; i < days; ++i) dates.push_back(from + i * step);
    };
    run(KroEncodeDate(1899, 12, 1), 500);
    run(KroEncodeDate(1995, 2, 20), 800);
    run(KroEncodeDate(1995, 2, 20) + 0.25, 40);
    run(KroEncodeDate(2000, 2, 27), 3, 0.5); // twice a day
    run(KroEncodeDate(1996, 1, 1), 5);
    dates.push_back(KroNullDate);
    run(KroNullDate + 1, 3);
    run(KroEncodeDate(2, 1, 10), 3, -1.0);
    run(KroEncodeDate(1, 12, 20), 20);
    run(KroEncodeDate(-1, 12, 25), 20); // on into year 1
    run(-2.0, 5); // around day 0, where times of day truncate towards zero
    run(-0.75, 4, 0.5);
    run(KroEncodeDate(10400, 12, 25), 20);
    run(KroEncodeDate(65533, 12, 25), 400);
    run(KroEncodeDate(1, 1, 1) - 3, 6, -1.0);
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 2147483647.5})
        dates.push_back(odd);
    run(KroEncodeDate(2023, 12, 30), 5);

    for (int offset : {-366, -92, -1, 0, 1, 91, 365}) {
        const TKroWaterYear waterYear = MakeWaterYear(1994, ShiftJulian(MakePacked(1994, 1), offset));
        ASSERT_EQ(waterYear.KroDaysDiff, offset);
        KroWaterYearDays days(waterYear);
        for (size_t i = 0; i < dates.size(); ++i)
            ASSERT_EQ(days.Of(dates[i]), ToWaterYear(waterYear, dates[i])) << "offset " << offset << ", date " << i;
    }
}

// Julian days counted from the start of the year seen last equal the full
// conversion, across leap and century years, backwards, in jumps and at the
// ends of the calendar.
TEST(KroJulianDays, DaysInAnyOrderGetTheJulianDayOfTheirDate) {
    std::vector<std::int32_t> days;
    const auto run = [&](int from, int count, int step = 1) {
        for (int i = 0; i < count; ++i) days.push_back(from + i * step);
    };
    run(KroEncodeDate(1899, 12, 1), 500);
    run(KroEncodeDate(1995, 2, 20), 2000);
    run(KroEncodeDate(2100, 3, 2), 400, -1);
    run(KroEncodeDate(1996, 2, 28), 5);
    run(KroEncodeDate(1950, 6, 1), 40, 365);
    run(KroEncodeDate(1, 1, 1) - 3, 10);
    run(KroEncodeDate(9999, 12, 25), 20);
    KroJulianDays julian;
    for (size_t i = 0; i < days.size(); ++i) ASSERT_EQ(julian.Of(days[i]), JulianDay(days[i])) << "day " << i;
}
